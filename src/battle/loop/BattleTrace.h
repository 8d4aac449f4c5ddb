#pragma once

// Hash traces as the headless runner writes them: "# " comment lines (how the
// run was made, and "diverged at frame N: ..." when a frame failed), then one
// "frame hash" line per frame, the hash in 16 hex digits.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace naval {

struct HashTrace {
    std::vector<std::string> comments;
    std::vector<uint32_t> frames;
    std::vector<uint64_t> hashes;

    // The text of the first comment that starts with `key` ("run: "), without the key.
    std::optional<std::string> Comment(const std::string& key) const;
    // The frame a "diverged at frame N" comment names.
    std::optional<uint32_t> DivergedFrame() const;
};

// False, with `error` naming the file and line, when the file is missing or a line is neither.
bool ReadHashTrace(const std::filesystem::path& file, HashTrace& out, std::string& error);

struct TraceDifference {
    // Position (line among the frame lines) of the first difference; none when equal.
    std::optional<size_t> position;
    // One trace ends before the other there.
    bool shorter = false;
};

// By position; frame numbers are compared too unless `ignoreFrameNumbers` (a networked run
// numbers its frames from 0, a local one from 1).
TraceDifference CompareTraces(const HashTrace& a, const HashTrace& b, bool ignoreFrameNumbers);

}  // namespace naval
