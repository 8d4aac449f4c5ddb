#pragma once

#include <cstdint>

namespace naval {

class Timer;

// What the code that started a timer keeps: it finds the timer while the
// manager still holds it and gives null once the manager has dropped it, so an
// owner never touches a freed timer.
class TimerHandle {
  public:
    TimerHandle() = default;
    explicit TimerHandle(std::uint64_t id) : id_(id) {}

    Timer* Get() const;
    Timer* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    std::uint64_t id() const { return id_; }

    // Ends the timer silently (IsEnd, no OnEnd) and forgets it.
    void Stop();

  private:
    std::uint64_t id_ = 0;
};

// A handle for owners whose callbacks capture themselves: when the owner goes,
// its timer is ended silently and its callbacks are cleared, so the manager is
// never left calling into a destroyed owner.
class ScopedTimer {
  public:
    ScopedTimer() = default;
    ScopedTimer(TimerHandle h) : handle_(h) {}  // NOLINT: taking over a started timer
    ~ScopedTimer() { Release(); }
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;
    ScopedTimer(ScopedTimer&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    ScopedTimer& operator=(ScopedTimer&& o) noexcept;
    ScopedTimer& operator=(TimerHandle h);

    Timer* Get() const { return handle_.Get(); }
    Timer* operator->() const { return handle_.Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const TimerHandle& handle() const { return handle_; }

    // Ends the timer now (as the destructor does).
    void Release();

  private:
    TimerHandle handle_;
};

}  // namespace naval
