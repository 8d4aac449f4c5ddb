#pragma once

// Helpers shared by the wire tests: hex text to bytes and back.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace naval::cs_relay::testing {

inline std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    std::istringstream in(hex);
    std::string byte;
    while (in >> byte) out.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
    return out;
}

inline std::string ToHex(const uint8_t* data, size_t n) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        if (i) out += ' ';
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

inline std::string ToHex(const std::vector<uint8_t>& v) {
    return ToHex(v.data(), v.size());
}

}  // namespace naval::cs_relay::testing
