/*
 * Pins the exact text of the dump layer, from single placeholders through line helpers to a nested
 * record. Each test starts from a fresh buffer and compares its whole content, so a stray space or
 * separator fails it.
 */
#include <gtest/gtest.h>

#include "relay/wire/CSCommandRecords.h"
#include "relay/wire/QelBufUtil.h"
#include "relay/wire/QelError.h"
#include "relay/wire/QelVisualBuf.h"

namespace naval::cs_relay {
namespace {

TEST(QelVisualBuf, CompositeFormats) {
    struct Case {
        std::string format;
        std::string expected;
    };
    const Case cases[] = {
        {"{0}: ", "[x]: "},
        {"0x{1:x2}", "0x0a"},
        {"0x{2:x2}", "0xff"},  // a negative byte prints its own
                               // eight bits
        {"{3:d}", "-3"},
        {"{4:d}", "4294967295"},
        {"{0}[{5:d}]{6}", "[x][7];"},
        {"{{{3}}}", "{-3}"},
    };
    // All cases share one argument list, and the placeholder index picks from it: {2:x2} takes the
    // int8_t -1, {5:d} the 7.
    for (const Case& c : cases) {
        QelVisualBuf one;
        ASSERT_EQ(one.sprintf(c.format,
                              {"[x]", uint8_t{10}, int8_t{-1}, int32_t{-3}, uint32_t{0xFFFFFFFF}, 7, ';'}),
                  0)
            << c.format;
        EXPECT_EQ(one.getVisualBuf(), c.expected) << c.format;
    }
}

TEST(QelVisualBuf, BadFormatPrintsAndAppendsNothing) {
    QelVisualBuf buf;
    ASSERT_EQ(buf.sprintf("ok", {}), 0);
    // With 5 as the sole argument these fail in turn for a missing argument, an unterminated
    // placeholder, a non-numeric index, an unmatched brace and an unknown suffix.
    for (const char* bad : {"{1}", "{0", "{a}", "}", "{0:q}"}) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(buf.sprintf(bad, {5}), QelError::QEL_ERR_INVALID_FORMAT) << bad;
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.rfind("Error: ", 0), 0u) << out;
    }
    // Five failures later the earlier text still stands alone.
    EXPECT_EQ(buf.getVisualBuf(), "ok");
}

TEST(QelTypeUtil, AddressPrintsLeastSignificantByteFirst) {
    QelVisualBuf buf;
    ASSERT_EQ(QelTypeUtil::qelIP2Str(buf, 0x04030201), 0);
    EXPECT_EQ(buf.getVisualBuf(), "1.2.3.4");
}

TEST(QelVisualize, IndentationOfNestedRecords) {
    CSGetRelayAck ack;
    ack.iResult = 0;
    // The lowest byte, 0x7F, prints first, giving 127.0.0.1.
    ack.stRelayAddr.ulRelayIP = 0x0100007F;
    ack.stRelayAddr.wRelayPort = 7000;
    QelVisualBuf buf;
    // Each level is four spaces: indent 2 gives eight, and the nested address gets twelve.
    ASSERT_EQ(ack.visualize(buf, 2, '\n'), 0);
    EXPECT_EQ(buf.getVisualBuf(),
              "        [iResult]: 0\n"
              "        [stRelayAddr]\n"
              "            [ulRelayIP]: 127.0.0.1\n"
              "            [wRelayPort]: 7000\n");
    // A negative indent stays flat for nested fields too.
    QelVisualBuf flat;
    ASSERT_EQ(ack.visualize(flat, -1, '\n'), 0);
    EXPECT_EQ(flat.getVisualBuf(),
              "[iResult]: 0\n[stRelayAddr]\n[ulRelayIP]: 127.0.0.1\n[wRelayPort]: 7000\n");
}

TEST(QelBufUtil, LineForms) {
    QelVisualBuf buf;
    ASSERT_EQ(QelBufUtil::printVariable(buf, 1, ';', "[a]", false), 0);
    ASSERT_EQ(QelBufUtil::printVariable(buf, 0, ';', "[b]", 3, false), 0);
    ASSERT_EQ(QelBufUtil::printArray(buf, 0, ';', "[c]", 2), 0);
    // Passing false ends a line with a colon and space instead of the separator, so no semicolon
    // appears.
    EXPECT_EQ(buf.getVisualBuf(), "    [a]: [b][3]: [c][0:2]: ");
}

}  // namespace
}  // namespace naval::cs_relay
