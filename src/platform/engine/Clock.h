#pragma once

#include <chrono>

namespace naval {

// Source of real time in seconds. The engine reads it once per rendered frame
// and for realtimeSinceStartup; tests install a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

}  // namespace naval
