#pragma once

// Table cells that hold several fields ("a|b|c", "3:12"): every field, empty ones
// included, so positions keep their meaning.

#include <cstddef>
#include <string>
#include <vector>

namespace naval {

inline std::vector<std::string> SplitFields(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

}  // namespace naval
