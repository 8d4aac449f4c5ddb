/*
 * Owns the timers and drives them: startTimer builds one, starts it and puts it on the list for
 * its clock, and each pass advances one list and drops the timers marked as ended. Handles hold an
 * id that is looked up in byId_, so a dropped timer reads as null. Removed timers wait in removed_
 * until no pass or start is running, because one of their own callbacks may still be on the call
 * stack.
 */
#include "foundation/TimerMgr.h"

#include <algorithm>
#include <string>

#include "foundation/CountDownTimer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace naval {

namespace {
// Starts at 1 because id 0 marks a handle without a timer.
std::uint64_t g_nextTimerId = 1;
}

TimerMgr* TimerMgr::_instance = nullptr;

TimerMgr::TimerMgr() = default;

TimerMgr::~TimerMgr() {
    // Another manager may have become the instance since; its registration must survive this one's
    // end.
    if (_instance == this) _instance = nullptr;
}

void TimerMgr::Awake() {
    _instance = this;
}

void TimerMgr::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void TimerMgr::LateUpdate() {
    RealTimePass(static_cast<int>(Time::deltaTime() * 1000.0f));
}

TimerHandle TimerMgr::StartTimer(int updateTyp, int type, int duration, int TriggerTime,
                                 Timer::TickAction onUpdate, Timer::Action onStart, Timer::Action onEnd) {
    if (!_instance) {
        Debug::LogError("TimerMgr.StartTimer: no timer manager yet");
        return {};
    }
    return _instance->startTimer(updateTyp, type, duration, TriggerTime, std::move(onUpdate),
                                 std::move(onStart), std::move(onEnd));
}

TimerHandle TimerMgr::startTimer(int updateTyp, int type, int duration, int triggerTime,
                                 Timer::TickAction onUpdate, Timer::Action onStart, Timer::Action onEnd) {
    std::unique_ptr<Timer> t;
    if (type == TimerType_Timer) {
        t = std::make_unique<Timer>();
    } else if (type == TimerType_CountDown) {
        t = std::make_unique<CountDownTimer>();
    } else {
        Debug::LogError("TimerMgr.StartTimer: unknown timer kind " + std::to_string(type));
        return {};
    }
    Timer* raw = t.get();
    raw->id_ = g_nextTimerId++;
    raw->n_ = 0;
    raw->duration_ = duration;
    raw->isStart_ = raw->isPause_ = raw->isEnd_ = false;
    raw->updateType_ = updateTyp;
    raw->triggerTime_ = triggerTime;
    raw->OnUpdate = std::move(onUpdate);
    raw->OnStart = std::move(onStart);
    raw->OnEnd = std::move(onEnd);
    // Listed before Start so that an OnStart that ends or removes it finds it.
    byId_[raw->id_] = raw;
    // Any other update type lands in otherTimers_, which neither pass below advances.
    List& list = updateTyp == TimerUpdateType_Commonly    ? listTimer_
                 : updateTyp == TimerType_CountDown_Frame ? frameListTimer_
                                                          : otherTimers_;
    // Start before appending, as the start callback sees the lists without it.
    ++passDepth_;
    // The raised depth holds back FreeRemoved, so a timer that the start callback removes stays
    // allocated until Start has returned.
    raw->Start();
    --passDepth_;
    list.push_back(std::move(t));
    FreeRemoved();
    return TimerHandle(raw->id_);
}

Timer* TimerMgr::Find(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

void TimerMgr::Remove(List& list, std::size_t index) {
    std::unique_ptr<Timer> t = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    if (!t) return;
    // Unlisted before KillTimer clears the callbacks: destroying what they captured may run code
    // that looks this timer up, and it must already get null.
    byId_.erase(t->id_);
    t->KillTimer();
    removed_.push_back(std::move(t));
}

void TimerMgr::FreeRemoved() {
    if (passDepth_ == 0) removed_.clear();
}

template <class Advance>
void TimerMgr::Pass(List& list, Advance&& advance) {
    ++passDepth_;
    // By position, the length read anew each step: timers started by a callback
    // are advanced in the same pass.
    for (std::size_t i = 0; i < list.size();) {
        Timer* t = list[i].get();
        if (!t) {
            ++i;
            continue;
        }
        if (t->IsEnd()) {
            // The index stays put, since the next timer has moved into this position.
            Remove(list, i);
            continue;
        }
        // The reference stays valid even if the callback removes this timer, as passDepth_ is
        // above zero. A timer that runs out here is marked as ended and leaves the list on the
        // next pass.
        advance(*t);
        ++i;
    }
    --passDepth_;
    FreeRemoved();
}

void TimerMgr::FrameUpdate() {
    Pass(frameListTimer_, [](Timer& t) { t.FrameUpdate(); });
}

void TimerMgr::RealTimePass(int deltaTime) {
    Pass(listTimer_, [deltaTime](Timer& t) { t.Update(deltaTime); });
}

void TimerMgr::DelOneTimer(Timer* timer) {
    if (!timer) return;
    for (List* list : {&listTimer_, &frameListTimer_, &otherTimers_}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i].get() == timer) {
                Remove(*list, i);
                FreeRemoved();
                return;
            }
        }
    }
}

void TimerMgr::DelAllTimer() {
    for (List* list : {&listTimer_, &frameListTimer_, &otherTimers_})
        while (!list->empty()) Remove(*list, 0);
    FreeRemoved();
}

Timer* TimerHandle::Get() const {
    TimerMgr* m = TimerMgr::GetInstance();
    return m && id_ ? m->Find(id_) : nullptr;
}

void TimerHandle::Stop() {
    if (Timer* t = Get()) t->SetIsEnd(true);
    id_ = 0;
}

ScopedTimer& ScopedTimer::operator=(ScopedTimer&& o) noexcept {
    // Without this test, moving a timer onto itself would end it.
    if (this != &o) {
        Release();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

ScopedTimer& ScopedTimer::operator=(TimerHandle h) {
    // The timer held so far is ended first; otherwise it would run on with callbacks into the
    // owner and no handle to stop it.
    Release();
    handle_ = h;
    return *this;
}

void ScopedTimer::Release() {
    if (Timer* t = handle_.Get()) {
        // The manager still owns the timer and removes it when a pass next reaches it.
        t->SetIsEnd(true);
        // Nothing may call into the owner any more, not even the next pass.
        t->OnStart = nullptr;
        t->OnEnd = nullptr;
        t->OnUpdate = nullptr;
        t->OnCancel = nullptr;
        t->OnPause = nullptr;
        t->OnContinue = nullptr;
    }
    handle_ = {};
}

}  // namespace naval
