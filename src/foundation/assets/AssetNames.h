#pragma once

#include <string_view>

namespace naval {

// A name from the manifest or the path map may name a file in the archive
// folder only: [0-9A-Za-z_.-]+, and not "." or "..".
inline bool IsSafeArchiveName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (char c : name) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace naval
