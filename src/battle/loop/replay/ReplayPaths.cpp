/*
 * Judges replay names and paths by their text alone, without asking the disk; both ways in, a
 * typed name and a whole path, rest on the same plain-name check.
 */
#include "battle/loop/replay/ReplayPaths.h"

namespace naval {

bool ReplayPaths::PlainName(const std::string& name) {
    if (name.empty() || name.size() > kMaxName || name.front() == '.') return false;
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the control test;
        // the cast lets UTF-8 names through.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    }
    return name.find("..") == std::string::npos;
}

std::optional<std::filesystem::path> ReplayPaths::TypedFile(const std::filesystem::path& folder,
                                                            const std::string& name) {
    if (!PlainName(name)) return std::nullopt;
    return folder / (name + ".bin");
}

bool ReplayPaths::InFolder(const std::filesystem::path& folder, const std::filesystem::path& file) {
    if (folder.empty() || !PlainName(file.filename().string())) return false;
    const std::filesystem::path a = folder.lexically_normal();
    // Folded as text: "Replay/x/../a.bin" has the parent "Replay/x/..", which becomes "Replay/"
    // and so matches "Replay".
    const std::filesystem::path b = file.parent_path().lexically_normal();
    // "Replay/" and "Replay" name the same folder.
    const auto trim = [](std::filesystem::path p) {
        std::string s = p.string();
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    return trim(a) == trim(b);
}

}  // namespace naval
