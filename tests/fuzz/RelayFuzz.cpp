// Feeds arbitrary bytes to everything that reads relay input: packets, frames, the nibble
// decoder, the frame buffer and the frame file. The first byte picks the reader.

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "relay/Config.h"
#include "relay/FrameBuffer.h"
#include "relay/FrameDecoder.h"
#include "relay/wire/CSPkg.h"

namespace {

using namespace naval;
using namespace naval::cs_relay;

class NullLogger final : public libKandrel::Logger {
  public:
    void Shutdown() override {}
    void LogDebug(const std::string&) override {}
    void LogInfo(const std::string&) override {}
    void LogError(const std::string&) override {}
};

class StepClock final : public libKandrel::Clock {
  public:
    int64_t NowTicks() const override { return now; }
    int64_t now = 1'000'000'000;
};

void Check(bool ok) {
    if (!ok) std::abort();
}

// A packet that unpacks packs again to the same bytes (the length field is recomputed).
void Packet(const uint8_t* data, size_t size) {
    const int32_t n = static_cast<int32_t>(std::min<size_t>(size, CSPkg::kMaxSize));
    CSPkg pkg;
    int32_t used = 0;
    if (pkg.unpack(std::span(data, static_cast<size_t>(n)), n, used, 1) != 0) return;
    Check(used >= CSHead::kSize && used <= n);
    std::array<uint8_t, CSPkg::kMaxSize> again{};
    int32_t packed = 0;
    Check(pkg.pack(again, CSPkg::kMaxSize, packed, 1) == 0);
    Check(packed == used);
    Check(std::memcmp(again.data() + 2, data + 2, static_cast<size_t>(used - 2)) == 0);
    std::string text;
    Check(pkg.visualize(text, -1, '\n') == 0);
}

void Frame(const uint8_t* data, size_t size) {
    CSFrame frame;
    int32_t used = 0;
    const int32_t n = static_cast<int32_t>(std::min<size_t>(size, 65536));
    if (n == 0 || frame.unpack(std::span(data, static_cast<size_t>(n)), n, used, 1) != 0) return;
    QelWriteBuf again(n);
    Check(frame.pack(again, 1) == 0);
    Check(again.getUsedSize() == used &&
          std::memcmp(again.getBeginPtr(), data, static_cast<size_t>(used)) == 0);
    std::string text;
    Check(frame.visualize(text, 0, '\t') == 0);
}

void Decode(const uint8_t* data, size_t size) {
    std::array<uint8_t, 1024> out{};
    const int n = libKandrel::FrameDecoder::Decode(std::span(data, size), 0,
                                                   static_cast<int>(std::min<size_t>(size, 4096)), out);
    Check(n >= -1 && n <= static_cast<int>(out.size()));
}

// Nothing of an earlier frame shows beyond a frame's counts: the frame buffer reads every notice
// into the records of the one before, and what a new record holds there is all a frame may hold.
// (With state bytes restored, an input's byte array is as long as the restored count.)
bool CleanBeyondCounts(const CSFrame& frame) {
    auto zeros = [](const std::vector<uint8_t>& b, size_t from) {
        for (size_t i = from; i < b.size(); ++i)
            if (b[i] != 0) return false;
        return true;
    };
    auto freshEvent = [&](const CSInputEvent& ev) {
        return ev.bByteCount == 0 && ev.szByte.size() == 1 && ev.szByte[0] == 0;
    };
    if (frame.astInput.size() != std::max<size_t>(frame.bInputCount, 1)) return false;
    for (size_t i = 0; i < frame.astInput.size(); ++i) {
        const CSInput& in = frame.astInput[i];
        if (i >= frame.bInputCount) {
            if (in.bByteCount != 0 || in.bEventCount != 0 || in.szByte.size() != 1 || !zeros(in.szByte, 0) ||
                in.astEvent.size() != 1 || !freshEvent(in.astEvent[0]))
                return false;
            continue;
        }
        if (in.szByte.size() < in.bByteCount || !zeros(in.szByte, in.bByteCount)) return false;
        if (in.astEvent.size() != std::max<size_t>(in.bEventCount, 1)) return false;
        for (size_t e = 0; e < in.astEvent.size(); ++e) {
            const CSInputEvent& ev = in.astEvent[e];
            if (e >= in.bEventCount) {
                if (!freshEvent(ev)) return false;
            } else if (ev.szByte.size() != std::max<size_t>(ev.bByteCount, 1) ||
                       !zeros(ev.szByte, ev.bByteCount)) {
                return false;
            }
        }
    }
    return true;
}

// The rest of the input as a run of frame-buffer notices of up to 540 bytes, with pulls and
// resend requests in between.
void Buffer(const uint8_t* data, size_t size) {
    libKandrel::Config::ENABLE_BUFFERING = false;
    libKandrel::Config::MIN_FRAME_BUFFER_SIZE = 1;
    NullLogger log;
    StepClock clock;
    libKandrel::FrameBuffer fb(log, clock, 1, "/nonexistent/");
    fb.LastReceiveTimeForForceResend(clock.now);
    size_t at = 0;
    int64_t lastOut = -1;
    CSFrame frame;  // handed back for every frame, as the client does
    while (at < size) {
        const size_t chunk =
            std::min<size_t>({size - at, CSFrameBufNtf::kMaxFrameBuf, size_t{1} + data[at] * 3u});
        CSFrameBufNtf ntf;
        ntf.wCSFrameBufCount = static_cast<uint16_t>(chunk);
        ntf.szCSFrameBuf.assign(data + at, data + at + chunk);
        fb.Input(ntf, clock.now);
        at += chunk;
        clock.now += 400'000;
        uint16_t resend = 0;
        while (fb.Output(frame, resend, true)) {
            Check(static_cast<int64_t>(frame.dwFrameNo) == lastOut + 1);  // strictly in order
            Check(CleanBeyondCounts(frame));
            lastOut = frame.dwFrameNo;
        }
        std::vector<libKandrel::FrameBuffer::ResendRequest> requests;
        fb.FetchResendRequests(requests);
        (void)fb.BufferSnapshotStr();
    }
}

// The rest of the input as a frame file of room 0x01020304, reloaded and then continued.
void File(const uint8_t* data, size_t size) {
    // One scratch folder per process, removed at exit.
    static const struct Scratch {
        Scratch() {
            char pattern[] = "/tmp/naval_relay_fuzz_XXXXXX";
            const char* made = mkdtemp(pattern);
            path = made ? made : "";
        }
        ~Scratch() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
        std::string path;
    } scratch;
    if (scratch.path.empty()) return;
    const std::string folder = scratch.path + "/";
    libKandrel::Config::ENABLE_BUFFERING = true;
    libKandrel::Config::MIN_FRAME_BUFFER_SIZE = 1;
    {
        std::ofstream out(folder + libKandrel::FrameBuffer::kFileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    NullLogger log;
    StepClock clock;
    libKandrel::FrameBuffer fb(log, clock, 0x01020304, folder);
    fb.LoadSavedFrames();
    Check(fb.LatestRecvedFrameNo() < libKandrel::FrameBuffer::kMaxFrameWindow);
    CSFrame next;
    next.dwFrameNo = static_cast<uint32_t>(fb.LatestRecvedFrameNo() + 1);
    QelWriteBuf packed(16);
    next.pack(packed, 1);
    CSFrameBufNtf ntf;
    ntf.szCSFrameBuf = {static_cast<uint8_t>(packed.getUsedSize()), 0};
    ntf.szCSFrameBuf.insert(ntf.szCSFrameBuf.end(), packed.getBeginPtr(),
                            packed.getBeginPtr() + packed.getUsedSize());
    ntf.wCSFrameBufCount = static_cast<uint16_t>(ntf.szCSFrameBuf.size());
    fb.Input(ntf, clock.now);
    uint16_t resend = 0;
    int64_t expected = 0;
    CSFrame frame;
    while (fb.Output(frame, resend, true)) Check(frame.dwFrameNo == expected++);
    fb.Shutdown();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t* rest = data + 1;
    const size_t n = size - 1;
    switch (data[0] % 5) {
        case 0:
            Packet(rest, n);
            break;
        case 1:
            Frame(rest, n);
            break;
        case 2:
            Decode(rest, n);
            break;
        case 3:
            Buffer(rest, n);
            break;
        default:
            File(rest, n);
            break;
    }
    return 0;
}
