#pragma once

#include <chrono>
#include <cstdint>

namespace naval::libKandrel {

// Local wall clock in ticks of 100 ns. Injected so that tests drive time themselves.
class Clock {
  public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    virtual ~Clock() = default;
    virtual int64_t NowTicks() const = 0;
};

class SystemClock final : public Clock {
  public:
    int64_t NowTicks() const override {
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
        return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
};

}  // namespace naval::libKandrel
