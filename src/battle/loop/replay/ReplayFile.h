#pragma once

// The replay file: a header, then every relayed frame in the order it arrived.
// All integers little-endian.
//
//   header length  u16   bytes of the header record that follows (at most 32767,
//                        so that a reader of a signed 16-bit length agrees)
//   header record        LockStepReplayInfo, Protocol Buffers
//   frame records        to the end of the file:
//     frame number u32 (0 for the first frame received, then +1), input count u8,
//     per input: state byte count u8 (b); when b > 0: the b state bytes, event
//     count u8, per event: byte count u8 (m), the m bytes only when m > 2.
//
// Reading: a file cut inside a frame plays up to its last whole frame (a final
// frame without inputs, exactly 5 bytes, is a whole frame); frame numbers that
// repeat or leave a gap, a header without players, or more inputs in a frame
// than players reject the file. Every fault names the file, the frame and the
// byte.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "battle/loop/replay/LockStepReplayInfo.h"
#include "relay/wire/CSFrame.h"

namespace naval {

class ReplayFile {
  public:
    static constexpr size_t kMaxHeaderBytes = 32767;
    static constexpr size_t kFrameHeadBytes = 5;
    // No recording is longer: the lockstep driver disconnects after ten hours of frames.
    static constexpr size_t kMaxFrames = 1'080'000;
    static constexpr uintmax_t kMaxFileBytes = 128u * 1024 * 1024;

    // The header length and the header record; empty (with `error`) when the header is too long.
    static std::vector<uint8_t> EncodeHead(const LockStepReplayInfo& info, std::string& error);
    // Appends one frame record under `frameNumber`, by the frame's own counts.
    static void AppendFrame(const cs_relay::CSFrame& frame, uint32_t frameNumber, std::vector<uint8_t>& out);
};

// A loaded replay: the header and the whole frames, kept as their bytes.
class ReplayRecording {
  public:
    // `name` is how errors call the file. False, with `error` naming the fault, when the bytes are
    // no replay; `warning` names a cut final frame (the frames before it are kept).
    bool Read(std::vector<uint8_t> bytes, const std::string& name, std::string& error, std::string& warning);
    bool Load(const std::filesystem::path& file, std::string& error, std::string& warning);

    const LockStepReplayInfo& Info() const { return info_; }
    size_t FrameCount() const { return offsets_.size(); }
    // Frame `i` as the relay client handed it out (its number is `i`).
    cs_relay::CSFrame Frame(size_t i) const;
    // The bytes that follow the last whole frame (0 for a file that ends on a frame).
    size_t CutBytes() const { return cutBytes_; }

  private:
    LockStepReplayInfo info_;
    std::vector<uint8_t> bytes_;
    std::vector<uint32_t> offsets_;
    size_t cutBytes_ = 0;
};

}  // namespace naval
