/*
 * Loads a hash trace from text into memory and finds where two traces part. ReadHashTrace strips
 * the "#" mark from comments, and Comment and DivergedFrame match on that stripped text. Each
 * frame line adds one entry to both frames and hashes, and CompareTraces relies on those lists
 * being equally long.
 */
#include "battle/loop/BattleTrace.h"

#include <charconv>
#include <fstream>

namespace naval {

std::optional<std::string> HashTrace::Comment(const std::string& key) const {
    for (const std::string& c : comments)
        if (c.rfind(key, 0) == 0) return c.substr(key.size());
    return std::nullopt;
}

std::optional<uint32_t> HashTrace::DivergedFrame() const {
    const std::optional<std::string> rest = Comment("diverged at frame ");
    if (!rest) return std::nullopt;
    uint32_t frame = 0;
    // Parsing stops at the first non-digit, so "2: grass" gives 2; no leading digit, or a number
    // past 32 bits, gives none.
    const auto [p, ec] = std::from_chars(rest->data(), rest->data() + rest->size(), frame);
    if (ec != std::errc()) return std::nullopt;
    return frame;
}

bool ReadHashTrace(const std::filesystem::path& file, HashTrace& out, std::string& error) {
    // A reused trace keeps nothing old, but after a bad line it still holds the lines before it.
    out = HashTrace{};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::string line;
    for (size_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '#') {
            out.comments.push_back(line.size() > 2 && line[1] == ' ' ? line.substr(2) : line.substr(1));
            continue;
        }
        const size_t space = line.find(' ');
        uint32_t frame = 0;
        uint64_t hash = 0;
        const char* end = line.data() + line.size();
        // "1 00000000000000ff" has its space at 1 and length 18, so it passes; "1 ff" has length 4
        // and fails.
        bool ok = space != std::string::npos && space + 17 == line.size();
        if (ok) {
            const auto f = std::from_chars(line.data(), line.data() + space, frame);
            const auto h = std::from_chars(line.data() + space + 1, end, hash, 16);
            // Checking the end pointers refuses "00000000000000fg", which from_chars alone would
            // accept up to the g.
            ok = f.ec == std::errc() && f.ptr == line.data() + space && h.ec == std::errc() && h.ptr == end;
        }
        if (!ok) {
            error = file.string() + ":" + std::to_string(number) + ": not a \"frame hash\" line: " + line;
            return false;
        }
        out.frames.push_back(frame);
        out.hashes.push_back(hash);
    }
    return true;
}

TraceDifference CompareTraces(const HashTrace& a, const HashTrace& b, bool ignoreFrameNumbers) {
    TraceDifference d;
    const size_t n = std::min(a.hashes.size(), b.hashes.size());
    for (size_t i = 0; i < n; ++i) {
        if (a.hashes[i] != b.hashes[i] || (!ignoreFrameNumbers && a.frames[i] != b.frames[i])) {
            d.position = i;
            return d;
        }
    }
    // The common part matched: lengths 3 and 2 give position 2, the first entry the shorter trace
    // lacks.
    if (a.hashes.size() != b.hashes.size()) {
        d.position = n;
        d.shorter = true;
    }
    return d;
}

}  // namespace naval
