/*
 * Tests the frame record and its nested inputs and events, in both directions and as text.
 * Frame258 supplies one small frame whose 11 wire bytes several tests spell out. A randomized test
 * compares a frame that is reused over and over with a new one after the same read. The remaining
 * tests pin down the count limits, the argument checks and the number of bytes reported as used.
 */
#include <gtest/gtest.h>

#include <random>

#include "relay/wire/CSFrame.h"
#include "relay/wire/WireTestUtil.h"

namespace naval::cs_relay {
namespace {

using testing::FromHex;
using testing::FullState;
using testing::ToHex;

// Fills in one input with two state bytes and one event. Index 0 can be used without a resize
// because a new frame has one default input, and a new input has one default event.
CSFrame Frame258() {
    CSFrame frame;
    frame.dwFrameNo = 258;
    frame.bInputCount = 1;
    CSInput& input = frame.astInput[0];
    input.bByteCount = 2;
    input.szByte = {0x0A, 0x0B};
    input.bEventCount = 1;
    input.astEvent[0].bByteCount = 1;
    input.astEvent[0].szByte = {0x05};
    return frame;
}

std::pair<int, std::string> PackHex(const CSFrame& frame) {
    // Enough for the largest frame: an input takes at most 1 + 16 + 1 + 4 * 17 = 86 bytes, so 100
    // of them and the 5 leading bytes make 8605.
    QelWriteBuf w(9000);
    const int r = frame.pack(w, 1);
    return {r, ToHex(w.getBeginPtr(), static_cast<size_t>(w.getUsedSize()))};
}

TEST(CSFrame, PacksToTheWireLayout) {
    CSFrame empty;
    empty.dwFrameNo = 7;
    // With no inputs only the number and the count are written; the default element in astInput
    // stays off the wire.
    EXPECT_EQ(PackHex(empty), std::make_pair(0, std::string("00 00 00 07 00")));
    // 258 is 00 00 01 02, then come one input, its 2 state bytes 0A 0B, one event, and that
    // event's single byte 05.
    EXPECT_EQ(PackHex(Frame258()), std::make_pair(0, std::string("00 00 01 02 01 02 0A 0B 01 01 05")));
}

TEST(CSFrame, UnpackSizesArraysToTheCounts) {
    const auto bytes = FromHex("00 00 01 02 01 02 0A 0B 01 01 05");
    CSFrame frame;
    // Starts at a value that no read can report, so the check below proves it was set.
    int32_t used = -1;
    ASSERT_EQ(frame.unpack(bytes, static_cast<int32_t>(bytes.size()), used, 1), 0);
    EXPECT_EQ(used, 11);
    EXPECT_EQ(frame.dwFrameNo, 258u);
    ASSERT_EQ(frame.astInput.size(), 1u);
    EXPECT_EQ(frame.astInput[0].szByte.size(), 2u);
    ASSERT_EQ(frame.astInput[0].astEvent.size(), 1u);
    EXPECT_EQ(frame.astInput[0].astEvent[0].szByte, std::vector<uint8_t>{0x05});

    const auto five = FromHex("00 00 00 07 00");
    CSFrame none;
    ASSERT_EQ(none.unpack(five, 5, used, 1), 0);
    EXPECT_EQ(none.bInputCount, 0);
    ASSERT_EQ(none.astInput.size(), 1u) << "a count of 0 keeps the default element";
    EXPECT_EQ(none.astInput[0].bByteCount, 0);
    EXPECT_EQ(none.astInput[0].bEventCount, 0);
}

// Reading into a record read before ends exactly as reading into a new one: the result, the bytes
// used, every field, every array's size and every element beyond the counts, whether the bytes are
// whole, cut, altered or none at all.
TEST(CSFrame, AReusedRecordEndsAsANewOneAfterAnyRead) {
    // A fixed seed makes each run produce the same rounds, so the round number in a failure
    // message is enough to find the case again.
    std::mt19937 rng(54);
    auto below = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
    auto someBytes = [&](uint32_t most) {
        std::vector<uint8_t> b(below(most + 1));
        for (uint8_t& x : b) x = static_cast<uint8_t>(rng());
        return b;
    };
    // Declared outside the loop on purpose: it carries over whatever the previous round left,
    // including after failed reads.
    CSFrame reused;
    for (int round = 0; round < 3000; ++round) {
        CSFrame sent;
        sent.dwFrameNo = rng();
        sent.bInputCount = static_cast<uint8_t>(below(7));
        // At least one element, as in a new frame, even when the count is 0.
        sent.astInput.assign(std::max<size_t>(sent.bInputCount, 1), CSInput{});
        for (size_t i = 0; i < sent.bInputCount; ++i) {
            CSInput& in = sent.astInput[i];
            in.szByte = someBytes(16);
            in.bByteCount = static_cast<uint8_t>(in.szByte.size());
            // someBytes may return nothing; the count stays 0 and the vector goes back to the
            // one-element shape of a new record.
            if (in.szByte.empty()) in.szByte.resize(1);
            in.bEventCount = static_cast<uint8_t>(below(5));
            in.astEvent.assign(std::max<size_t>(in.bEventCount, 1), CSInputEvent{});
            for (size_t e = 0; e < in.bEventCount; ++e) {
                in.astEvent[e].szByte = someBytes(16);
                in.astEvent[e].bByteCount = static_cast<uint8_t>(in.astEvent[e].szByte.size());
                if (in.astEvent[e].szByte.empty()) in.astEvent[e].szByte.resize(1);
            }
        }
        // Ample room: at most 6 inputs of 86 bytes each and 5 leading bytes, 521 in all.
        QelWriteBuf w(4096);
        ASSERT_EQ(sent.pack(w, 1), 0);
        std::vector<uint8_t> bytes(w.getBeginPtr(), w.getBeginPtr() + w.getUsedSize());
        switch (below(4)) {
            case 0:
                break;  // whole
            case 1:
                // The new length is below the old one, so at least one byte is lost. A cut to
                // nothing goes down the refused-array path, where both used values stay at -1.
                bytes.resize(below(static_cast<uint32_t>(bytes.size())));  // cut, maybe to nothing
                break;
            case 2:
                // XOR with a value from 1 to 255 cannot be a no-op, so the byte really changes. It
                // may hit a count, which shifts the meaning of all that follows.
                bytes[below(static_cast<uint32_t>(bytes.size()))] ^= static_cast<uint8_t>(1 + below(255));
                break;
            default:
                // Up to 64 random bytes with no relation to the packed frame.
                bytes = someBytes(64);
        }
        CSFrame fresh;
        int32_t usedFresh = -1, usedReused = -1;
        const int32_t size = static_cast<int32_t>(bytes.size());
        const int want = fresh.unpack(bytes, size, usedFresh, 1);
        const int got = reused.unpack(bytes, size, usedReused, 1);
        ASSERT_EQ(got, want) << "round " << round << ": " << ToHex(bytes);
        ASSERT_EQ(usedReused, usedFresh) << "round " << round;
        // Compares elements beyond the counts too, where leftovers of an earlier read would hide
        // from a comparison of the counted part.
        ASSERT_EQ(FullState(reused), FullState(fresh)) << "round " << round << ": " << ToHex(bytes);
    }
}

TEST(CSFrame, RefusesCountsAboveTheirLimits) {
    struct Case {
        const char* name;
        std::string hex;
        int result;
        int32_t used;
    };
    // The used column includes the count that was refused. For 17 state bytes that is 4 for the
    // number, 1 for the input count and 1 for 0x11, so 6. In the row cut inside an input, the
    // second input announces 3 bytes that do not follow, and its count is the eighth byte. A
    // number cut short consumes nothing.
    const Case cases[] = {
        {"101 inputs", "00 00 00 01 65 00 00", QelError::QEL_ERR_REFER_SURPASS_COUNT, 5},
        {"17 state bytes", "00 00 00 01 01 11", QelError::QEL_ERR_REFER_SURPASS_COUNT, 6},
        {"5 events", "00 00 00 01 01 00 05", QelError::QEL_ERR_REFER_SURPASS_COUNT, 7},
        {"17 event bytes", "00 00 00 01 01 00 01 11", QelError::QEL_ERR_REFER_SURPASS_COUNT, 8},
        {"cut inside an input", "00 00 00 01 02 00 00 03", QelError::QEL_ERR_SHORT_BUF_FOR_READ, 8},
        {"cut inside the number", "00 00 00", QelError::QEL_ERR_SHORT_BUF_FOR_READ, 0},
    };
    for (const Case& c : cases) {
        const auto bytes = FromHex(c.hex);
        CSFrame frame;
        int32_t used = -1;
        EXPECT_EQ(frame.unpack(bytes, static_cast<int32_t>(bytes.size()), used, 1), c.result) << c.name;
        EXPECT_EQ(used, c.used) << c.name;
    }
}

TEST(CSFrame, ByteArrayFormRefusesBadArrays) {
    const auto bytes = FromHex("00 00 00 07 00");
    CSFrame frame;
    int32_t used = 42;
    // Asks for 6 bytes of an array of 5; the next call passes a span with no data at all.
    EXPECT_EQ(frame.unpack(bytes, 6, used, 1), QelError::QEL_ERR_INVALID_BUFFER_PARAMETER);
    EXPECT_EQ(frame.unpack(std::span<const uint8_t>{}, 0, used, 1),
              QelError::QEL_ERR_INVALID_BUFFER_PARAMETER);
    // A refused array leaves the caller's variable as it was, unlike a read that starts and then
    // fails.
    EXPECT_EQ(used, 42);
    EXPECT_EQ(frame.dwFrameNo, 0u);
}

TEST(CSInput, PackChecksCountAgainstLimitAndArray) {
    CSInput input;
    input.bByteCount = 17;
    // The vector matches the count of 17, so the limit of 16 is the only thing left to refuse.
    input.szByte.resize(17);
    QelWriteBuf w(100);
    EXPECT_EQ(input.pack(w, 1), QelError::QEL_ERR_REFER_SURPASS_COUNT);
    input.bByteCount = 2;
    input.szByte.resize(1);
    // A new buffer for each attempt, because a refused pack leaves the bytes it had already
    // written.
    QelWriteBuf w2(100);
    EXPECT_EQ(input.pack(w2, 1), QelError::QEL_ERR_VAR_ARRAY_CONFLICT);
    // Puts the state bytes right again; otherwise packing would stop there and not reach the
    // events.
    input.szByte.resize(2);
    input.bEventCount = 5;
    input.astEvent.resize(5);
    QelWriteBuf w3(100);
    EXPECT_EQ(input.pack(w3, 1), QelError::QEL_ERR_REFER_SURPASS_COUNT);
}

TEST(CSFrame, Dump) {
    std::string text;
    ASSERT_EQ(Frame258().visualize(text, 0, '\t'), 0);
    // Each nesting level adds four spaces, so the event's fields sit eight spaces in.
    EXPECT_EQ(text,
              "[dwFrameNo]: 258\t[bInputCount]: 0x01\t[astInput][0]\t"
              "    [bByteCount]: 0x02\t    [szByte][0:2]: 0x0a0x0b\t    [bEventCount]: 0x01\t"
              "    [astEvent][0]\t        [bByteCount]: 0x01\t        [szByte][0:1]: 0x05\t");
    CSFrame over;
    // astInput still has one element, yet the limit error is the one reported.
    over.bInputCount = 101;
    EXPECT_EQ(over.visualize(text, 0, '\t'), QelError::QEL_ERR_REFER_SURPASS_COUNT);
}

}  // namespace
}  // namespace naval::cs_relay
