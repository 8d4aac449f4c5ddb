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

// "frame hash" lines, one per frame. Lines leave in batches of kBatchLines (and with every comment,
// Flush and the end): a write per frame cost a paced client more than its whole trace is worth,
// and a crash loses at most the last batch. A write that fails (a full disk, a file-size limit)
// is said once, and the trace ends there.
class HashTraceWriter {
  public:
    explicit HashTraceWriter(const std::filesystem::path& file);
    ~HashTraceWriter();
    HashTraceWriter(const HashTraceWriter&) = delete;
    HashTraceWriter& operator=(const HashTraceWriter&) = delete;
    bool IsOpen() const { return fd_ >= 0; }
    static constexpr size_t kBatchLines = 16;

    // The trace lost lines: it could not be made, or a write failed (of the lines written out so
    // far: Flush first to know of every line).
    bool Failed() const { return failed_; }
    void Write(uint32_t frame, uint64_t hash);
    // Writes out the lines kept back.
    void Flush();
    // "# text": lines that readers of the trace skip (how the run was made, how it ended).
    void WriteComment(std::string_view text);

  private:
    void Put(std::string_view line);

    std::filesystem::path file_;
    std::string kept_;
    size_t keptLines_ = 0;
    int fd_ = -1;
    bool failed_ = false;
};

// Writes a state dump (or any whole text a run was asked for) to `file`; false, and one error
// line that names the file and why, when it cannot be written whole.
bool WriteRunFile(const std::filesystem::path& file, std::string_view text, std::string_view what);

}  // namespace naval
