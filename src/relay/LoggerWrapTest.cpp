/*
 * Checks the stamped text of each level through a recording sink and a fake clock, then the
 * console sink through captured standard output. Expected times are built from local calendar
 * fields, so the result doesn't depend on the machine's time zone.
 */
#include "relay/LoggerWrap.h"

#include <gtest/gtest.h>

#include <ctime>

#include "relay/Logger_Console.h"
#include "relay/RelayTestUtil.h"

namespace naval::libKandrel {
namespace {

// Clock ticks of a local date and time.
int64_t LocalTicks(int year, int month, int day, int hour, int minute, int second, int ms) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    t.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&t);
    return Clock::kUnixEpochTicks + static_cast<int64_t>(seconds) * Clock::kTicksPerSecond +
           ms * Clock::kTicksPerMillisecond;
}

TEST(LoggerWrapTest, StampsEachLevelWithLocalTimeAndAFiveCharacterWord) {
    testing::FakeClock clock;
    // The extra 9,999 ticks are one short of a millisecond, so the stamp must still end in .007:
    // the fraction is cut, not rounded.
    clock.now = LocalTicks(2024, 3, 2, 9, 5, 3, 7) + 9'999;  // below the next millisecond
    testing::RecordingLogger sink;
    LoggerWrap wrap(sink, clock);
    wrap.LogInfo("sdk init");
    wrap.LogDebug("d");
    wrap.LogError("e");
    // "INFO " carries its own padding blank, hence two blanks before the text.
    EXPECT_EQ(sink.Info(), std::vector<std::string>{"2024-03-02 09:05:03.007 INFO  sdk init"});
    EXPECT_EQ(sink.Debug(), std::vector<std::string>{"2024-03-02 09:05:03.007 DEBUG d"});
    EXPECT_EQ(sink.Errors(), std::vector<std::string>{"2024-03-02 09:05:03.007 ERROR e"});
}

TEST(LoggerWrapTest, ConsoleLoggerPrintsLinesUnchanged) {
    Logger_Console console;
    ::testing::internal::CaptureStdout();
    console.LogInfo("one");
    console.LogError("two");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "one\ntwo\n");
}

}  // namespace
}  // namespace naval::libKandrel
