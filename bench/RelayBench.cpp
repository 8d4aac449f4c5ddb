#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "relay/Config.h"
#include "relay/FrameBuffer.h"
#include "relay/wire/CSCommandRecords.h"
#include "relay/wire/CSFrame.h"

namespace naval {
namespace {

using namespace cs_relay;

// A burst as the relay sends it after a short stall: 30 frames of 10 players, each with its
// 3-byte direction record and, now and then, a 7-byte skill record as an event.
std::vector<CSFrame> Burst() {
    std::vector<CSFrame> frames(30);
    for (uint32_t f = 0; f < frames.size(); ++f) {
        CSFrame& frame = frames[f];
        frame.dwFrameNo = 1000 + f;
        frame.bInputCount = 10;
        frame.astInput.assign(10, CSInput{});
        for (uint32_t p = 0; p < 10; ++p) {
            CSInput& in = frame.astInput[p];
            in.bByteCount = 3;
            in.szByte = {1, static_cast<uint8_t>(f * 7 + p), static_cast<uint8_t>(p)};
            if ((f + p) % 5 == 0) {
                in.bEventCount = 1;
                in.astEvent[0].bByteCount = 7;
                in.astEvent[0].szByte = {2, 0, static_cast<uint8_t>(p), 1, 0, 0x40, 0x1F};
            }
        }
    }
    return frames;
}

std::vector<uint8_t> Packed(const std::vector<CSFrame>& frames) {
    QelWriteBuf w(65536);
    for (const CSFrame& f : frames) f.pack(w, 1);
    return {w.getBeginPtr(), w.getBeginPtr() + w.getUsedSize()};
}

void BM_RelayBurstEncode(benchmark::State& state) {
    const std::vector<CSFrame> frames = Burst();
    std::vector<uint8_t> out(65536);
    int64_t bytes = 0;
    for (auto _ : state) {
        QelWriteBuf w(out, static_cast<int32_t>(out.size()));
        for (const CSFrame& f : frames) benchmark::DoNotOptimize(f.pack(w, 1));
        bytes += w.getUsedSize();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_RelayBurstEncode);

// As the frame buffer decodes: into the records of the last notice, whose arrays keep their storage.
void BM_RelayBurstDecode(benchmark::State& state) {
    const std::vector<uint8_t> packed = Packed(Burst());
    std::vector<CSFrame> frames(30);
    for (auto _ : state) {
        QelReadBuf r(packed, static_cast<int32_t>(packed.size()));
        for (CSFrame& frame : frames) benchmark::DoNotOptimize(frame.unpack(r, 1));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * packed.size()));
}
BENCHMARK(BM_RelayBurstDecode);

// Baseline: every frame into a new record, as the frame buffer used to (the allocations of its
// arrays are most of the cost).
void BM_RelayBurstDecodeIntoNewRecords(benchmark::State& state) {
    const std::vector<uint8_t> packed = Packed(Burst());
    for (auto _ : state) {
        QelReadBuf r(packed, static_cast<int32_t>(packed.size()));
        for (int i = 0; i < 30; ++i) {
            CSFrame frame;
            benchmark::DoNotOptimize(frame.unpack(r, 1));
            benchmark::DoNotOptimize(frame);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * packed.size()));
}
BENCHMARK(BM_RelayBurstDecodeIntoNewRecords);

// Baseline: a plain copy of the same bytes.
void BM_RelayBurstMemcpy(benchmark::State& state) {
    const std::vector<uint8_t> packed = Packed(Burst());
    std::vector<uint8_t> out(packed.size());
    for (auto _ : state) {
        std::memcpy(out.data(), packed.data(), packed.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * packed.size()));
}
BENCHMARK(BM_RelayBurstMemcpy);

class NullLogger final : public libKandrel::Logger {
  public:
    void Shutdown() override {}
    void LogDebug(const std::string&) override {}
    void LogInfo(const std::string&) override {}
    void LogError(const std::string&) override {}
};

class FixedClock final : public libKandrel::Clock {
  public:
    int64_t NowTicks() const override { return 1; }
};

// The whole receive path: frame-buffer notices cut, read, filed and handed out in order.
void BM_RelayBurstThroughFrameBuffer(benchmark::State& state) {
    libKandrel::Config::ENABLE_BUFFERING = false;
    libKandrel::Config::MIN_FRAME_BUFFER_SIZE = 1;
    std::vector<CSFrame> frames = Burst();
    std::vector<CSFrameBufNtf> notices(1);
    uint32_t next = 0;
    for (CSFrame& f : frames) {
        f.dwFrameNo = next++;
        QelWriteBuf w(1024);
        f.pack(w, 1);
        CSFrameBufNtf* ntf = &notices.back();
        if (ntf->wCSFrameBufCount + 2 + w.getUsedSize() > 540) ntf = &notices.emplace_back();
        const uint16_t len = static_cast<uint16_t>(w.getUsedSize());
        ntf->szCSFrameBuf.resize(ntf->wCSFrameBufCount);
        ntf->szCSFrameBuf.push_back(static_cast<uint8_t>(len));
        ntf->szCSFrameBuf.push_back(static_cast<uint8_t>(len >> 8));
        ntf->szCSFrameBuf.insert(ntf->szCSFrameBuf.end(), w.getBeginPtr(), w.getBeginPtr() + len);
        ntf->wCSFrameBufCount = static_cast<uint16_t>(ntf->szCSFrameBuf.size());
    }
    NullLogger log;
    FixedClock clock;
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fb = std::make_unique<libKandrel::FrameBuffer>(log, clock, 1, "/nonexistent/");
        state.ResumeTiming();
        for (const CSFrameBufNtf& ntf : notices) {
            fb->Input(ntf, 1);
            bytes += ntf.wCSFrameBufCount;
        }
        uint16_t resend = 0;
        CSFrame frame;
        while (fb->Output(frame, resend, true)) benchmark::DoNotOptimize(frame);
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_RelayBurstThroughFrameBuffer);

// A paced battle's receive path with the frame file kept: one frame a notice, every one filed,
// handed out and saved (a second of frames a write), 300 frames a run. Beside the time, the heap
// allocations a frame costs once the first second has passed (the stream's steady state).
void BM_RelayFramesThroughFrameBufferToFile(benchmark::State& state) {
    const bool buffering = libKandrel::Config::ENABLE_BUFFERING;
    libKandrel::Config::ENABLE_BUFFERING = true;
    libKandrel::Config::MIN_FRAME_BUFFER_SIZE = 1;
    std::vector<CSFrame> frames;
    for (int b = 0; b < 10; ++b)
        for (CSFrame& f : Burst()) frames.push_back(f);
    std::vector<CSFrameBufNtf> notices;
    uint32_t next = 0;
    for (CSFrame& f : frames) {
        f.dwFrameNo = next++;
        QelWriteBuf w(1024);
        f.pack(w, 1);
        const uint16_t len = static_cast<uint16_t>(w.getUsedSize());
        CSFrameBufNtf& ntf = notices.emplace_back();
        ntf.szCSFrameBuf = {static_cast<uint8_t>(len), static_cast<uint8_t>(len >> 8)};
        ntf.szCSFrameBuf.insert(ntf.szCSFrameBuf.end(), w.getBeginPtr(), w.getBeginPtr() + len);
        ntf.wCSFrameBufCount = static_cast<uint16_t>(ntf.szCSFrameBuf.size());
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("naval_bench_frames_" + std::to_string(::getpid()));
    NullLogger log;
    FixedClock clock;
    constexpr size_t kWarm = 30;
    uint64_t steadyAllocations = 0, steadyFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        auto fb = std::make_unique<libKandrel::FrameBuffer>(log, clock, 1, folder.string() + "/");
        fb->LoadSavedFrames();
        state.ResumeTiming();
        uint16_t resend = 0;
        CSFrame frame;
        uint64_t mark = 0;
        for (size_t i = 0; i < notices.size(); ++i) {
            if (i == kWarm) mark = bench::AllocationCount();
            fb->Input(notices[i], 1);
            while (fb->Output(frame, resend, true)) benchmark::DoNotOptimize(frame);
        }
        steadyAllocations += bench::AllocationCount() - mark;
        steadyFrames += notices.size() - kWarm;
        fb->Shutdown();
    }
    state.counters["allocs_per_frame"] =
        steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    std::filesystem::remove_all(folder);
    libKandrel::Config::ENABLE_BUFFERING = buffering;
}
BENCHMARK(BM_RelayFramesThroughFrameBufferToFile);

}  // namespace
}  // namespace naval
