/*
 * Builds the stamped log line: clock ticks are split into whole seconds and a remainder, the
 * seconds become local calendar fields, and the remainder gives the milliseconds.
 */
#include "relay/LoggerWrap.h"

#include <ctime>

namespace naval::libKandrel {

namespace {

// Writes exactly `width` digits with leading zeros, so 7 at width 3 gives "007". The value must
// not be negative, the width must not exceed the buffer of 8, and higher digits that don't fit are
// dropped.
void Digits(std::string& out, int value, int width) {
    char text[8];
    for (int i = width - 1; i >= 0; --i) {
        text[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(text, static_cast<size_t>(width));
}

}  // namespace

std::string LoggerWrap::FormatTicks(int64_t ticks) {
    const int64_t sinceEpoch = ticks - Clock::kUnixEpochTicks;
    int64_t seconds = sinceEpoch / Clock::kTicksPerSecond;
    int64_t rest = sinceEpoch % Clock::kTicksPerSecond;
    // Division truncates towards zero, so times before 1970 need a borrow: one tick before the
    // epoch becomes second -1 with the largest remainder.
    if (rest < 0) {
        rest += Clock::kTicksPerSecond;
        --seconds;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // The reentrant form fills a local struct, so threads can log at once.
    localtime_r(&t, &local);
    std::string out;
    out.reserve(23);
    Digits(out, local.tm_year + 1900, 4);
    out += '-';
    Digits(out, local.tm_mon + 1, 2);
    out += '-';
    Digits(out, local.tm_mday, 2);
    out += ' ';
    Digits(out, local.tm_hour, 2);
    out += ':';
    Digits(out, local.tm_min, 2);
    out += ':';
    Digits(out, local.tm_sec, 2);
    out += '.';
    Digits(out, static_cast<int>(rest / Clock::kTicksPerMillisecond), 3);
    return out;
}

std::string LoggerWrap::FormatLogString(const std::string& level, const std::string& log) const {
    std::string out = FormatTicks(clock_->NowTicks());
    out.reserve(out.size() + level.size() + log.size() + 2);
    out += ' ';
    out += level;
    out += ' ';
    out += log;
    return out;
}

}  // namespace naval::libKandrel
