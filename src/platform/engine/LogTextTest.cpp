/*
 * Pins down how log text is made fit to print: control bytes and malformed UTF-8 become \x escapes
 * or replacement characters, and long text is shortened without splitting a well-formed character.
 * The first tests call LogText directly, one sends a line through Debug and reads it back from a
 * capture, and the last two build messages in LogLine, whose buffer has a fixed capacity.
 */
#include "platform/engine/LogText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/LogLine.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using namespace std::string_literals;

TEST(LogTextTest, EscapesWhatIsNotPrintableUtf8) {
    // Where a sequence is malformed, each of its bytes gets its own escape. C2 85 is well formed
    // but encodes the control U+0085, so it is escaped too. The NUL row needs the s suffix, since
    // a plain literal would end at the NUL.
    const struct {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "Tables: 38 of 38", "Tables: 38 of 38"},
        {"tab and Chinese", "本地\t资源", "本地\t资源"},
        {"NUL", "a\0b"s, "a\\x00b"},
        {"new line and carriage return", "a\nb\rc", "a\\x0ab\\x0dc"},
        {"terminal escape", "\x1b[2J", "\\x1b[2J"},
        {"DEL and a C1 control", "\x7f\xc2\x85", "\\x7f\\xc2\\x85"},
        {"lone continuation byte", "a\x80z", "a\\x80z"},
        {"cut sequence at the end", "ok\xe4\xb8", "ok\\xe4\\xb8"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"four-byte character", "\xf0\x9f\x8c\x8a", "\xf0\x9f\x8c\x8a"},
    };
    for (const auto& c : cases) EXPECT_EQ(LogText::Escape(c.in), c.out) << c.what;
}

TEST(LogTextTest, ReplacementAndClipping) {
    EXPECT_EQ(LogText::Utf8WithReplacement("bad \xff\xfe end"), "bad \xEF\xBF\xBD\xEF\xBF\xBD end");
    EXPECT_EQ(LogText::Utf8WithReplacement("港口"), "港口");
    EXPECT_EQ(LogText::Clip("short", 80), "short");
    // The limit counts bytes of kept text; the ellipsis and the full size, 10 << 20 = 10485760,
    // come on top.
    EXPECT_EQ(LogText::Clip(std::string(10 << 20, 'x'), 8), "xxxxxxxx…(10485760 bytes)");
    // Never inside a character: 港 is three bytes.
    EXPECT_EQ(LogText::Clip("港港港", 4), "港…(9 bytes)");
}

TEST(LogTextTest, EverySinkGetsTheEscapedLine) {
    testing::LogCapture log;
    Debug::LogError("cell \"\0\x01\"x"s);
    EXPECT_TRUE(log.Has(LogType::Error, "cell \"\\x00\\x01\"x"));
}

TEST(LogLineTest, WritesTextAndNumbersAsConcatenationDoes) {
    constexpr int64_t kLow = std::numeric_limits<int64_t>::min();
    EXPECT_EQ((LogLine() << "进入浅滩，编号：" << 1).View(), "进入浅滩，编号：1");
    EXPECT_EQ((LogLine() << "出浅滩  roleId : " << int32_t{-17}).View(), "出浅滩  roleId : -17");
    EXPECT_EQ((LogLine() << "" << 0u << "/" << kLow).View(), "0/" + std::to_string(kLow));
    EXPECT_EQ((LogLine() << std::numeric_limits<uint64_t>::max()).View(),
              std::to_string(std::numeric_limits<uint64_t>::max()));
    EXPECT_EQ(LogLine().View(), "");
}

TEST(LogLineTest, AMessagePastTheBufferIsCutBetweenCharacters) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "港";  // three bytes each: 300 in all
    const LogLine line = LogLine() << "x" << text << 42;
    const std::string_view kept = line.View();
    // The x takes one byte and whole three-byte characters fill the rest: a capacity of 11 would
    // keep 1 + 3 * 3 = 10 bytes.
    EXPECT_EQ(kept.size(), 1 + 3 * ((LogLine::kCapacity - 1) / 3));
    EXPECT_EQ(kept, ("x" + text).substr(0, kept.size()));
    EXPECT_EQ(LogText::Escape(kept), kept);  // whole characters only, nothing after the cut
    EXPECT_EQ((LogLine() << std::string(LogLine::kCapacity, 'a') << 7).View(),
              std::string(LogLine::kCapacity, 'a'));
    // A cut backs out of at most three continuation bytes, as Clip does: no character is longer.
    const LogLine stray = LogLine() << std::string(250, 'a') << std::string(20, '\x80');
    // Three of the twenty stray bytes stay after the 250 letters.
    EXPECT_EQ(stray.View().size(), 253u);
}

}  // namespace
}  // namespace naval
