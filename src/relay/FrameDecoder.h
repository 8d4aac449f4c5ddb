#pragma once

#include <cstdint>
#include <span>

namespace naval::libKandrel {

// Decoder of the relay's nibble compression of packed frames. Tokens (first nibble):
// 0-11 that byte; 12 n -> 12+n; 13 n -> 28+n; 14 h l -> any byte; 15 n -> n+2 zero bytes.
class FrameDecoder {
  public:
    // Decodes the nibbles of inbuf[offsetStart, offsetEnd) into outbuf from its start. Returns the
    // bytes written, or -1 when a token would write past the end of outbuf. A token cut short by
    // the end of the data ends decoding; an empty or out-of-range input range decodes nothing.
    static int Decode(std::span<const uint8_t> inbuf, int offsetStart, int offsetEnd,
                      std::span<uint8_t> outbuf);

    static uint8_t ZD_GET_CHAR(int64_t index, std::span<const uint8_t> bytes) {
        const uint8_t b = bytes[static_cast<size_t>(index / 2)];
        return index % 2 == 0 ? GET_CHAR_HIGH(b) : GET_CHAR_LOW(b);
    }
    static void memset(std::span<uint8_t> bytes, int start, int count);
    static uint8_t GET_CHAR_HIGH(uint8_t x) { return static_cast<uint8_t>(x >> 4); }
    static uint8_t GET_CHAR_LOW(uint8_t x) { return static_cast<uint8_t>(x & 0x0F); }
    static void SET_CHAR_HIGH(uint8_t& b, uint8_t value) {
        b = static_cast<uint8_t>((b & 0x0F) | (value << 4));
    }
    static void SET_CHAR_LOW(uint8_t& b, uint8_t value) {
        b = static_cast<uint8_t>((b & 0xF0) | (value & 0x0F));
    }
};

}  // namespace naval::libKandrel
