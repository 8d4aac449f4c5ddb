/*
 * Checks the decoder on small hex strings: each token by itself, tokens cut off by the end of the
 * data, output areas that are just large enough or too small, and a range inside a larger input.
 * DecodeHex runs one string and returns both the result code and the bytes written, as hex text.
 */
#include "relay/FrameDecoder.h"

#include <gtest/gtest.h>

#include "relay/wire/WireTestUtil.h"

namespace naval::libKandrel {
namespace {

using cs_relay::testing::FromHex;
using cs_relay::testing::ToHex;

struct Decoded {
    int result;
    std::string hex;
};

// The output starts as 0xEE, so zeros in the result must have been written by the decoder. On 0 or
// -1 the text stays empty.
Decoded DecodeHex(const std::string& in, size_t room = 1024) {
    const auto bytes = FromHex(in);
    std::vector<uint8_t> out(room, 0xEE);
    const int n = FrameDecoder::Decode(bytes, 0, static_cast<int>(bytes.size()), out);
    return {n, n > 0 ? ToHex(out.data(), static_cast<size_t>(n)) : ""};
}

TEST(FrameDecoder, WorkedExample) {
    // F0 gives two zeros and 1, 2, 1, 3 stand for themselves. C8 is 12 + 8 = 0x14, DE is 28 + 14 =
    // 0x2A, EC8 is the byte C8 and the last 0 is itself: ten bytes.
    const Decoded d = DecodeHex("F0 12 13 C8 DE EC 80");
    EXPECT_EQ(d.result, 10);
    EXPECT_EQ(d.hex, "00 00 01 02 01 03 14 2A C8 00");
}

TEST(FrameDecoder, Tokens) {
    struct Case {
        const char* in;
        int result;
        std::string out;
    };
    const std::string seventeenZeros = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    const Case cases[] = {
        {"FF", 17, seventeenZeros},
        {"F0", 2, "00 00"},
        {"CF", 1, "1B"},
        {"D0", 1, "1C"},
        {"DF", 1, "2B"},
        {"E5", 0, ""},                // a 14-token without its third nibble
        {"70", 2, "07 00"},           // two literals
        {"EA BC", 1, "AB"},           // a 12-token without its follower ends decoding
        {"F0 1C", 3, "00 00 01"},     // odd ending with a 12 ends decoding
        {"F0 1F", 3, "00 00 01"},     // odd ending with a 15 ends decoding
        {"F0 15", 4, "00 00 01 05"},  // odd ending with a literal yields one more byte
        {"0B", 2, "00 0B"},
    };
    for (const Case& c : cases) {
        const Decoded d = DecodeHex(c.in);
        EXPECT_EQ(d.result, c.result) << c.in;
        EXPECT_EQ(d.hex, c.out) << c.in;
    }
}

TEST(FrameDecoder, OutputAreaTooSmall) {
    // Four literals or three zeros exceed two bytes; F0 and 12 fill them exactly.
    EXPECT_EQ(DecodeHex("12 34", 2).result, -1);
    EXPECT_EQ(DecodeHex("F1", 2).result, -1);
    EXPECT_EQ(DecodeHex("F0", 2).result, 2);
    EXPECT_EQ(DecodeHex("12", 2).result, 2);
}

TEST(FrameDecoder, DecodesOnlyItsRange) {
    const auto bytes = FromHex("FF 12 34 FF");
    std::vector<uint8_t> out(16);
    // The FF on either side would add 17 zeros if it were read.
    EXPECT_EQ(FrameDecoder::Decode(bytes, 1, 3, out), 4);
    EXPECT_EQ(ToHex(out.data(), 4), "01 02 03 04");
    EXPECT_EQ(FrameDecoder::Decode(bytes, 2, 2, out), 0);
    EXPECT_EQ(FrameDecoder::Decode(bytes, 3, 9, out), 0) << "a range past the input decodes nothing";
}

TEST(FrameDecoder, NibbleHelpers) {
    const auto bytes = FromHex("AB CD");
    EXPECT_EQ(FrameDecoder::ZD_GET_CHAR(0, bytes), 0xA);
    EXPECT_EQ(FrameDecoder::ZD_GET_CHAR(3, bytes), 0xD);
    uint8_t b = 0x12;
    FrameDecoder::SET_CHAR_HIGH(b, 0xF);
    EXPECT_EQ(b, 0xF2);
    // Only the low nibble of 0x1E is used; the high one stays F.
    FrameDecoder::SET_CHAR_LOW(b, 0x1E);
    EXPECT_EQ(b, 0xFE);
    std::vector<uint8_t> area(4, 9);
    FrameDecoder::memset(area, 2, 10);
    EXPECT_EQ(ToHex(area), "09 09 00 00");
}

}  // namespace
}  // namespace naval::libKandrel
