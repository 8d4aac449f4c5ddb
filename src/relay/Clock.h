#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace naval::libKandrel {

// Local wall clock in ticks of 100 ns counted from 0001-01-01 00:00. Injected so that tests drive
// time themselves.
class Clock {
  public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    virtual ~Clock() = default;
    virtual int64_t NowTicks() const = 0;

    int64_t NowMs() const { return NowTicks() / kTicksPerMillisecond; }

    // later - earlier, or none when it does not fit in 64 bits: a stamp that a peer echoes or a
    // file keeps may be any value.
    static std::optional<int64_t> Difference(int64_t later, int64_t earlier) {
        int64_t d = 0;
        if (__builtin_sub_overflow(later, earlier, &d)) return std::nullopt;
        return d;
    }
};

// The system clock in UTC: a time zone or daylight-saving change must not move the resend and
// ping timing, so the counting starts at midnight UTC; only log stamps show local time.
class SystemClock final : public Clock {
  public:
    int64_t NowTicks() const override {
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
        return kUnixEpochTicks +
               std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
};

}  // namespace naval::libKandrel
