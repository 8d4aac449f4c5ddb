/*
 * Expands nibble-compressed data into bytes. Decode walks the input one token at a time, counting
 * its position in nibbles, and checks the room left before it writes. Runs of zeros go through
 * memset, other values through a small lambda that advances the output count.
 */
#include "relay/FrameDecoder.h"

namespace naval::libKandrel {

// Clips the range to the span at both ends; the 64-bit sum keeps start + count from overflowing.
void FrameDecoder::memset(std::span<uint8_t> bytes, int start, int count) {
    for (int64_t i = start; i < static_cast<int64_t>(start) + count && i < static_cast<int64_t>(bytes.size());
         ++i) {
        if (i >= 0) bytes[static_cast<size_t>(i)] = 0;
    }
}

int FrameDecoder::Decode(std::span<const uint8_t> inbuf, int offsetStart, int offsetEnd,
                         std::span<uint8_t> outbuf) {
    if (offsetStart < 0 || offsetEnd <= offsetStart || static_cast<size_t>(offsetEnd) > inbuf.size())
        return 0;
    const int64_t end = 2 * static_cast<int64_t>(offsetEnd);
    const int64_t capacity = static_cast<int64_t>(outbuf.size());
    int64_t i = 2 * static_cast<int64_t>(offsetStart);
    int64_t count = 0;
    auto put = [&](uint8_t value) { outbuf[static_cast<size_t>(count++)] = value; };
    while (true) {
        const uint8_t c = ZD_GET_CHAR(i, inbuf);
        if (c == 15) {
            if (i + 1 >= end) return static_cast<int>(count);
            // A run is 2 to 17 zeros long. It is written whole or not at all.
            const int n = ZD_GET_CHAR(i + 1, inbuf) + 2;
            if (count + n > capacity) return -1;
            memset(outbuf, static_cast<int>(count), n);
            count += n;
            i += 2;
        } else if (c <= 11) {
            if (count >= capacity) return -1;
            put(c);
            i += 1;
        } else if (c == 12 || c == 13) {
            // Full output is tested before the missing nibble, so a cut token then gives -1.
            if (count >= capacity) return -1;
            if (i + 1 >= end) return static_cast<int>(count);
            put(static_cast<uint8_t>((c == 12 ? 12 : 28) + ZD_GET_CHAR(i + 1, inbuf)));
            i += 2;
        } else {  // 14
            if (count >= capacity) return -1;
            if (i + 2 >= end) return static_cast<int>(count);
            put(static_cast<uint8_t>(ZD_GET_CHAR(i + 1, inbuf) * 16 + ZD_GET_CHAR(i + 2, inbuf)));
            i += 3;
        }
        if (i >= end) return static_cast<int>(count);
    }
}

}  // namespace naval::libKandrel
