// Feeds arbitrary bytes to the readers of replay files: the whole file (header,
// frame records, a cut final frame) and the header record alone. The first byte
// picks the reader. What reads must encode to the bytes it was read from.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "battle/loop/replay/LockStepReplayInfo.h"
#include "battle/loop/replay/ReplayFile.h"

namespace {

using namespace naval;

using fuzz::Check;

void File(std::span<const uint8_t> bytes) {
    ReplayRecording r;
    std::string error, warning;
    if (!r.Read(std::vector<uint8_t>(bytes.begin(), bytes.end()), "fuzz", error, warning)) {
        Check(!error.empty());
        return;
    }
    Check(!r.Info().AllPlayerId.empty());
    // The header and the whole frames encode to the file less its cut end.
    std::string why;
    std::vector<uint8_t> again = ReplayFile::EncodeHead(r.Info(), why);
    Check(!again.empty());
    for (size_t i = 0; i < r.FrameCount(); ++i) {
        const cs_relay::CSFrame f = r.Frame(i);
        Check(f.bInputCount <= r.Info().AllPlayerId.size());
        ReplayFile::AppendFrame(f, static_cast<uint32_t>(i), again);
    }
    // Header bytes may encode differently (packed ids, skipped fields); the frames must not.
    const size_t head = 2 + (static_cast<size_t>(bytes[0]) | static_cast<size_t>(bytes[1]) << 8);
    const size_t headAgain = 2 + (static_cast<size_t>(again[0]) | static_cast<size_t>(again[1]) << 8);
    Check(again.size() - headAgain == bytes.size() - head - r.CutBytes());
    Check(std::equal(again.begin() + static_cast<std::ptrdiff_t>(headAgain), again.end(),
                     bytes.begin() + static_cast<std::ptrdiff_t>(head)));
}

void Header(std::span<const uint8_t> bytes) {
    LockStepReplayInfo info;
    std::string error;
    if (!info.Parse(bytes, error)) {
        Check(!error.empty());
        return;
    }
    LockStepReplayInfo back;
    Check(back.Parse(info.ProtoSerialize(), error));
    Check(back == info);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    naval::fuzz::QuietConsole();
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    if (data[0] % 2 == 0)
        File(rest);
    else
        Header(rest);
    return 0;
}
