#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace naval {

using CoroutineId = std::uint64_t;

// What a coroutine may wait for (co_await one of these).
struct NextFrame {};                       // resume after the next frame's update
struct WaitForEndOfFrame {};               // resume at the end of this frame
struct WaitForSeconds { float seconds; };  // scaled time
struct WaitForSecondsRealtime { float seconds; };
struct WaitUntil { std::function<bool()> condition; };  // tested once per frame after update

// A routine that resumes across frames, run by Component::StartCoroutine.
// A coroutine may co_await another Coroutine (moved in); it resumes when that one ends.
class Coroutine {
public:
    struct promise_type {
        enum class Wait { None, NextFrame, EndOfFrame, Seconds, Realtime, Until, Child };
        Wait wait = Wait::None;
        float seconds = 0.0f;
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr exception;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) {
            wait = Wait::NextFrame;
            return {};
        }
        std::suspend_always await_transform(WaitForEndOfFrame) {
            wait = Wait::EndOfFrame;
            return {};
        }
        std::suspend_always await_transform(WaitForSeconds w) {
            wait = Wait::Seconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitForSecondsRealtime w) {
            wait = Wait::Realtime;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            wait = Wait::Until;
            condition = std::move(w.condition);
            return {};
        }
        std::suspend_always await_transform(Coroutine&& c) {
            wait = Wait::Child;
            child = c.Release();
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

}  // namespace naval
