#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/Timer.h"
#include "foundation/TimerHandle.h"
#include "platform/engine/Component.h"

namespace naval {

// Owns and advances the running timers of both clocks. Real-time timers advance
// once per rendered frame after the other per-frame work; combat-time timers
// when the battle loop calls FrameUpdate.
class TimerMgr final : public Component {
  public:
    enum TimerUpdateType : int { TimerUpdateType_Commonly = 0, TimerType_CountDown_Frame = 1 };
    enum TimerType : int { TimerType_Timer = 0, TimerType_CountDown = 1 };

    TimerMgr();
    ~TimerMgr() override;

    // The component once it has woken, else null.
    static TimerMgr* GetInstance() { return _instance; }

    // Starts a timer on the instance's lists. An empty handle and an error line
    // without an instance or for a kind other than 0 or 1.
    static TimerHandle StartTimer(int updateTyp, int type, int duration, int TriggerTime,
                                  Timer::TickAction onUpdate = {}, Timer::Action onStart = {},
                                  Timer::Action onEnd = {});

    // One combat-time pass.
    void FrameUpdate();
    // One real-time pass with deltaTime milliseconds (LateUpdate passes the frame time).
    void RealTimePass(int deltaTime);

    void DelOneTimer(Timer* timer);
    void DelOneTimer(const TimerHandle& h) { DelOneTimer(h.Get()); }
    void DelAllTimer();

    // Timer of this manager by id, null when it has been dropped.
    Timer* Find(std::uint64_t id) const;

    const std::vector<std::unique_ptr<Timer>>& m_ListTimer() const { return listTimer_; }
    const std::vector<std::unique_ptr<Timer>>& m_FrameListTimer() const { return frameListTimer_; }

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    using List = std::vector<std::unique_ptr<Timer>>;

    TimerHandle startTimer(int updateTyp, int type, int duration, int triggerTime, Timer::TickAction onUpdate,
                           Timer::Action onStart, Timer::Action onEnd);
    template <class Advance>
    void Pass(List& list, Advance&& advance);
    // Takes the timer out of the list; it is freed once no pass is running.
    void Remove(List& list, std::size_t index);
    void FreeRemoved();

    static TimerMgr* _instance;

    List listTimer_;
    List frameListTimer_;
    // Timers of another clock value: started, never advanced, still owned.
    List otherTimers_;
    std::map<std::uint64_t, Timer*> byId_;
    List removed_;
    int passDepth_ = 0;
};

}  // namespace naval
