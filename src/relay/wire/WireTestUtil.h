#pragma once

// Helpers shared by the wire tests: hex text to bytes and back, and the whole state of a frame.

#include <cstdint>
#include <sstream>

#include <string>
#include <vector>
#include "relay/wire/CSFrame.h"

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

// Every field of a frame and every element of its arrays, counts or not: two frames with the same
// text hold the same bytes everywhere, beyond their counts too.
inline std::string FullState(const CSFrame& frame) {
    std::ostringstream out;
    auto bytes = [&](const std::vector<uint8_t>& b) { out << "[" << ToHex(b) << "]"; };
    out << "frame " << frame.dwFrameNo << " inputs " << int{frame.bInputCount} << " of "
        << frame.astInput.size();
    for (const CSInput& in : frame.astInput) {
        out << " | bytes " << int{in.bByteCount} << " ";
        bytes(in.szByte);
        out << " events " << int{in.bEventCount} << " of " << in.astEvent.size();
        for (const CSInputEvent& ev : in.astEvent) {
            out << " (" << int{ev.bByteCount} << " ";
            bytes(ev.szByte);
            out << ")";
        }
    }
    return out.str();
}

}  // namespace naval::cs_relay::testing
