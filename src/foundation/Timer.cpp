/*
 * Moves a timer's clock forward and fires its callbacks. Start fixes the end time, then Update
 * adds a delta or FrameUpdate reads the clock, and both hand over to Advance, which either runs
 * the timer out or fires a tick.
 */
#include "foundation/Timer.h"

#include "foundation/CommonFunc.h"
#include "foundation/TimerMgr.h"
#include "platform/engine/Time.h"

namespace naval {

int Timer::GetNowTime() const {
    if (updateType_ == TimerMgr::TimerType_CountDown_Frame) return CommonFunc::GetNowTime(0);
    return static_cast<int>(Time::time() * 1000.0f);
}

void Timer::Start() {
    isStart_ = true;
    startTime_ = GetNowTime();
    curTime_ = startTime_;
    endTime_ = startTime_ + duration_;
    Fire(OnStart);
}

void Timer::Update(int deltaTime) {
    if (!isStart_) return;
    curTime_ += deltaTime;
    // Moving the end along with the clock keeps the time left: 1000 of 3000 becomes 1100 of 3100,
    // still 2000 to go.
    if (isPause_) endTime_ += deltaTime;
    Advance(TickValue());
}

void Timer::FrameUpdate() {
    if (!isStart_) return;
    curTime_ = GetNowTime();
    Advance(TickValue());
}

void Timer::Advance(int tick) {
    // Strict comparisons, end test first: only ticks with k * T < Duration fire.
    if (curTime_ > endTime_) {
        RunOut();
        return;
    }
    // A negative period means no ticks. At most one fires per call: with period 100 and a first
    // step of 250, ticks 0, 1 and 2 need three calls.
    if (triggerTime_ >= 0 && curTime_ > startTime_ + triggerTime_ * n_) {
        if (OnUpdate) {
            TickAction copy = OnUpdate;
            copy(tick);
        }
        ++n_;
    }
}

void Timer::RunOut() {
    isStart_ = false;
    isEnd_ = true;
    Fire(OnEnd);
}

void Timer::End() {
    isStart_ = false;
    isEnd_ = true;
    Fire(OnEnd);
}

void Timer::Cancel() {
    isStart_ = false;
    Fire(OnCancel);
}

void Timer::Pause() {
    isPause_ = true;
    Fire(OnPause);
}

void Timer::Continue() {
    isPause_ = false;
    Fire(OnContinue);
}

void Timer::Reset() {
    isStart_ = false;
    isPause_ = false;
    isEnd_ = false;
}

void Timer::Init(int duration) {
    triggerTime_ = -1;
    n_ = 0;
    duration_ = duration;
    Reset();
}

void Timer::KillTimer() {
    n_ = 0;
    OnStart = nullptr;
    OnEnd = nullptr;
    OnUpdate = nullptr;
    OnCancel = nullptr;
    OnPause = nullptr;
    OnContinue = nullptr;
    triggerTime_ = -1;
    duration_ = -1;
    Reset();
}

}  // namespace naval
