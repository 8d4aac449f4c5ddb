#pragma once

// The units' state for tests and tools: one readable line per unit and frame,
// the hash of a frame, and a writer of one hash per frame.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace naval {

class Unit;

class UnitTrace {
  public:
    // Action, timeline key and time, events fired, hit stop, position and heading (raw),
    // state, peace time, health (raw), the float state while airborne.
    static std::string Line(uint32_t frame, const Unit& unit);
    // The battle session (random sequence, draws, step, combat clock), every unit with its
    // role's attributes in the given (creation) order, and the battle space.
    static uint64_t FrameHash(const std::vector<const Unit*>& units);
};

// "frame hash" lines, one per frame, flushed at every line so a crash keeps what was written.
class HashTraceWriter {
  public:
    explicit HashTraceWriter(const std::filesystem::path& file);
    bool IsOpen() const { return out_.is_open(); }
    void Write(uint32_t frame, uint64_t hash);
    // "# text": lines that readers of the trace skip (how the run was made, how it ended).
    void WriteComment(std::string_view text);

  private:
    std::ofstream out_;
};

}  // namespace naval
