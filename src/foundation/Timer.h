#pragma once

#include <cstdint>
#include <functional>

namespace naval {

// One timer: OnEnd once the duration has passed, OnUpdate at each tick period
// until then. All times are integer milliseconds on the timer's clock (real
// time or combat time, see TimerMgr). The manager owns it; others hold a
// TimerHandle.
class Timer {
  public:
    using Action = std::function<void()>;
    using TickAction = std::function<void(int)>;

    Timer() = default;
    virtual ~Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int UpdateType() const { return updateType_; }
    void SetUpdateType(int v) { updateType_ = v; }
    int StartTime() const { return startTime_; }
    void SetStartTime(int v) { startTime_ = v; }
    int Duration() const { return duration_; }
    void SetDuration(int v) { duration_ = v; }
    int EndTime() const { return endTime_; }
    void SetEndTime(int v) { endTime_ = v; }
    int CurTime() const { return curTime_; }
    void SetCurTime(int v) { curTime_ = v; }
    bool IsStart() const { return isStart_; }
    void SetIsStart(bool v) { isStart_ = v; }
    bool IsPause() const { return isPause_; }
    void SetIsPause(bool v) { isPause_ = v; }
    // Setting it by hand ends the timer silently: dropped at the next pass, no OnEnd.
    bool IsEnd() const { return isEnd_; }
    void SetIsEnd(bool v) { isEnd_ = v; }
    int TriggerTime() const { return triggerTime_; }
    void SetTriggerTime(int v) { triggerTime_ = v; }
    int n() const { return n_; }
    void SetN(int v) { n_ = v; }

    Action OnStart;
    Action OnEnd;
    TickAction OnUpdate;
    Action OnCancel;
    Action OnPause;
    Action OnContinue;

    virtual void Start();
    // One real-time advance by deltaTime milliseconds.
    virtual void Update(int deltaTime);
    // One combat-time advance to the combat clock's reading.
    virtual void FrameUpdate();

    void End();
    void Cancel();
    void Pause();
    void Continue();
    void Reset();
    void Init(int duration);
    void KillTimer();

    // The clock of this timer, in milliseconds.
    int GetNowTime() const;

    // Process-unique, never reused: handles compare it to find out whether the
    // manager still holds this timer.
    std::uint64_t Id() const { return id_; }

  protected:
    // The steps shared by Update and FrameUpdate once CurTime has moved; tick is
    // the value OnUpdate gets for tick n.
    void Advance(int tick);
    virtual int TickValue() const { return n_; }
    virtual void RunOut();

    // Callbacks run from a copy: a callback may reset or remove its own timer.
    static void Fire(const Action& a) {
        if (!a) return;
        Action copy = a;
        copy();
    }

  private:
    friend class TimerMgr;

    int updateType_ = 0;
    int startTime_ = 0;
    int duration_ = 0;
    int endTime_ = 0;
    int curTime_ = 0;
    bool isStart_ = false;
    bool isPause_ = false;
    bool isEnd_ = false;
    int triggerTime_ = -1;
    int n_ = 0;
    std::uint64_t id_ = 0;
};

}  // namespace naval
