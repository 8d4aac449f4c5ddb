/*
 * Drives the timer manager by hand on both of its clocks and checks what its timers report. The
 * fixture runs an engine with one scene, adds the manager to an object there and starts timers
 * whose callbacks append words to one shared list, so a test can compare the exact order of
 * starts, ticks and ends. Combat time moves by setting a number and calling FrameUpdate, real time
 * by passing milliseconds to RealTimePass. The later tests turn to lifetime: handles that outlive
 * their timers, owners that go first, callbacks that remove their own timer, and the manager
 * itself being destroyed.
 */
#include "foundation/TimerMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/CommonFunc.h"
#include "foundation/CountDownTimer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

class TimerMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The function reads combatNow at the moment it is called, so a test changes the combat
        // time by assigning the member.
        CommonFunc::SetCombatTimeFunc([this] { return combatNow; });
        engine.sceneManager().RegisterScene("S", [](Scene&) {});
        engine.sceneManager().LoadScene("S");
        engine.Tick(0.0f);
        GameObject* go = GameObject::Create("AudioListener");
        mgr = go->AddComponent<TimerMgr>();
    }
    // The function installed by SetUp captures this fixture, so it has to be replaced before the
    // fixture is destroyed.
    void TearDown() override { CommonFunc::SetCombatTimeFunc({}); }

    // The callbacks write into this fixture's event list; the number in a tick line is the value
    // the timer hands to its callback.
    TimerHandle Start(int clock, int kind, int duration, int tick) {
        return TimerMgr::StartTimer(
            clock, kind, duration, tick, [this](int v) { events.push_back("tick " + std::to_string(v)); },
            [this] { events.push_back("start"); }, [this] { events.push_back("end"); });
    }
    // Combat pass at a given combat time.
    void StepAt(int ms) {
        // The time goes first, because FrameUpdate takes no argument and has to find the new value
        // through the installed function.
        combatNow = ms;
        mgr->FrameUpdate();
    }

    testing::LogCapture log;
    ManualClock clock;
    // The engine is given a pointer to the clock. Members are destroyed in reverse order, so
    // declaring the clock first lets it outlive the engine.
    Engine engine{EngineConfig{"data", {}, &clock}};
    // Not owned by the fixture; once a test has called DestroyImmediate on it, it must not be used
    // again.
    TimerMgr* mgr = nullptr;
    int combatNow = 0;
    std::vector<std::string> events;
};

TEST_F(TimerMgrTest, CombatTimerEndsOnFirstStepPastItsEnd) {
    combatNow = 1000;
    TimerHandle t = Start(TimerMgr::TimerType_CountDown_Frame, TimerMgr::TimerType_Timer, 900, -1);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->StartTime(), 1000);
    EXPECT_EQ(t->EndTime(), 1900);
    StepAt(1500);
    StepAt(1900);  // equal is not past
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    StepAt(1933);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    // Still listed, flagged, until the next pass of its clock.
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->IsEnd());
    EXPECT_EQ(mgr->m_FrameListTimer().size(), 1u);
    mgr->RealTimePass(16);  // the other clock's pass leaves it alone
    EXPECT_EQ(mgr->m_FrameListTimer().size(), 1u);
    StepAt(1966);
    EXPECT_TRUE(mgr->m_FrameListTimer().empty());
    EXPECT_FALSE(t);
}

// Tick n falls due at n x 500 ms. The passes bring the time to 0, 16, 32, 2032, 2048 and 2064:
// tick 0 comes at 16, tick 1 at 2032, and the overdue ticks 2 and 3 follow one per pass at 2048
// and 2064.
TEST_F(TimerMgrTest, RealTimeTicksAtMostOncePerFrame) {
    TimerHandle t = Start(TimerMgr::TimerUpdateType_Commonly, TimerMgr::TimerType_Timer, 3000, 500);
    mgr->RealTimePass(0);  // clock has not moved: no tick
    mgr->RealTimePass(16);
    mgr->RealTimePass(16);
    mgr->RealTimePass(2000);  // long frame: one tick only
    mgr->RealTimePass(16);
    mgr->RealTimePass(16);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "tick 0", "tick 1", "tick 2", "tick 3"}));
    EXPECT_EQ(t->n(), 4);
}

// 3000 / 1000 gives a count of 3, reported downwards at 1, 1001 and 2001 ms. At 3001 the next tick
// and the end are both due, and the end wins, so "tick 0" does not appear.
TEST_F(TimerMgrTest, CountDownReportsRemainingTicksAndEndsBeforeTheLastOne) {
    combatNow = 0;
    TimerHandle t = Start(TimerMgr::TimerType_CountDown_Frame, TimerMgr::TimerType_CountDown, 3000, 1000);
    auto* cd = dynamic_cast<CountDownTimer*>(t.Get());
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->S_n, 3);
    for (int ms : {1, 1001, 2001, 3001}) StepAt(ms);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "tick 3", "tick 2", "tick 1", "end"}));

    // A period of 0 cannot be divided into the duration; the count must come out as 0.
    TimerHandle zero = Start(TimerMgr::TimerType_CountDown_Frame, TimerMgr::TimerType_CountDown, 3000, 0);
    EXPECT_EQ(dynamic_cast<CountDownTimer*>(zero.Get())->S_n, 0);
}

TEST_F(TimerMgrTest, NoTicksWithNegativePeriodAndSilentEndByHand) {
    TimerHandle quiet = Start(TimerMgr::TimerUpdateType_Commonly, TimerMgr::TimerType_Timer, 100, -1);
    mgr->RealTimePass(50);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    // Setting the flag by hand differs from running out: the next pass goes well beyond the 100
    // ms, yet it drops the flagged timer before advancing it, so the end callback stays silent.
    quiet->SetIsEnd(true);
    mgr->RealTimePass(500);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));  // dropped without OnEnd
    EXPECT_FALSE(quiet);
    EXPECT_TRUE(mgr->m_ListTimer().empty());
}

// Five paused passes of 300 ms push the end from 1000 to 2500, while each pass still delivers one
// tick. The time is then 1500, so the pass of 1000 lands exactly on 2500 and one more millisecond
// ends the timer.
TEST_F(TimerMgrTest, PauseMovesTheEndButTicksGoOn) {
    TimerHandle t = Start(TimerMgr::TimerUpdateType_Commonly, TimerMgr::TimerType_Timer, 1000, 100);
    t->Pause();
    for (int i = 0; i < 5; ++i) mgr->RealTimePass(300);
    EXPECT_EQ(t->EndTime(), 2500);
    EXPECT_FALSE(t->IsEnd());
    EXPECT_EQ(t->n(), 5);
    t->Continue();
    mgr->RealTimePass(1000);  // exactly at the moved end: still running
    EXPECT_FALSE(t->IsEnd());
    mgr->RealTimePass(1);
    EXPECT_TRUE(t->IsEnd());
}

// Goes through the engine's own frame rather than calling the pass: 0.0167 s is 16.7 ms, and the
// fraction is dropped, not rounded up to 17.
TEST_F(TimerMgrTest, RealTimePassRunsAfterTheFrameWithTruncatedFrameTime) {
    TimerHandle t = Start(TimerMgr::TimerUpdateType_Commonly, TimerMgr::TimerType_Timer, 1000, -1);
    engine.Tick(0.0167f);
    EXPECT_EQ(t->CurTime() - t->StartTime(), 16);
}

// The inner timer joins the list while the pass is walking it, so the pass can rely neither on
// iterators taken earlier nor on a length read at its start.
TEST_F(TimerMgrTest, TimerStartedByACallbackRunsInTheSamePass) {
    TimerHandle inner;
    TimerMgr::StartTimer(TimerMgr::TimerUpdateType_Commonly, TimerMgr::TimerType_Timer, 10, -1, {}, {}, [&] {
        inner = TimerMgr::StartTimer(TimerMgr::TimerUpdateType_Commonly, TimerMgr::TimerType_Timer, 1000, 0,
                                     [&](int v) { events.push_back("inner " + std::to_string(v)); });
    });
    clock.Advance(0.05);
    mgr->RealTimePass(50);
    EXPECT_EQ(events, (std::vector<std::string>{"inner 0"}));
}

TEST_F(TimerMgrTest, DroppedTimersLeaveNothingDangling) {
    // A handle outliving its timer finds nothing.
    TimerHandle done = Start(TimerMgr::TimerUpdateType_Commonly, TimerMgr::TimerType_Timer, 10, -1);
    // The first pass ends the 10 ms timer and the second drops it; after one pass alone the handle
    // would still find it.
    mgr->RealTimePass(20);
    mgr->RealTimePass(20);
    EXPECT_EQ(done.Get(), nullptr);
    done.Stop();  // harmless

    // An owner that goes takes its callbacks with it.
    struct Owner {
        std::vector<std::string>* out;
        ScopedTimer timer;
    };
    auto owner = std::make_unique<Owner>();
    owner->out = &events;
    Owner* raw = owner.get();
    owner->timer = TimerMgr::StartTimer(TimerMgr::TimerUpdateType_Commonly, TimerMgr::TimerType_Timer, 100,
                                        10, [raw](int) { raw->out->push_back("owner tick"); });
    // The callback holds a plain pointer to the owner, so the ScopedTimer member must stop the
    // timer as the owner is destroyed. Otherwise the 50 ms pass below would tick through freed
    // memory.
    owner.reset();
    mgr->RealTimePass(50);
    mgr->RealTimePass(500);
    EXPECT_TRUE(mgr->m_ListTimer().empty());

    // A callback removing its own timer (the tutorial does) is safe.
    TimerHandle self;
    // The callback takes self by reference and runs only in a later pass, when the handle has been
    // assigned. It goes on using its captures after DelOneTimer, so the removed timer has to stay
    // alive until the pass is over.
    self =
        TimerMgr::StartTimer(TimerMgr::TimerUpdateType_Commonly, TimerMgr::TimerType_Timer, 100, 0, [&](int) {
            mgr->DelOneTimer(self);
            events.push_back("removed itself");
        });
    mgr->RealTimePass(5);
    EXPECT_FALSE(self);
    EXPECT_EQ(events.back(), "removed itself");

    // The manager going makes every handle empty.
    TimerHandle last = Start(TimerMgr::TimerUpdateType_Commonly, TimerMgr::TimerType_Timer, 100, -1);
    Object::DestroyImmediate(mgr);
    EXPECT_EQ(TimerMgr::GetInstance(), nullptr);
    EXPECT_FALSE(last);
}

TEST_F(TimerMgrTest, DelAllAndMisuse) {
    Start(TimerMgr::TimerUpdateType_Commonly, TimerMgr::TimerType_Timer, 100, -1);
    Start(TimerMgr::TimerType_CountDown_Frame, TimerMgr::TimerType_CountDown, 100, 10);
    TimerHandle other = Start(7, TimerMgr::TimerType_Timer, 100, -1);  // started, never advanced
    EXPECT_TRUE(other->IsStart());
    mgr->DelAllTimer();
    EXPECT_TRUE(mgr->m_ListTimer().empty());
    EXPECT_TRUE(mgr->m_FrameListTimer().empty());
    // Clock value 7 belongs to neither visible list, so the handle is the only way to see that
    // DelAllTimer dropped this timer as well.
    EXPECT_FALSE(other);

    EXPECT_FALSE(Start(0, 2, 100, -1));
    EXPECT_TRUE(log.Has(LogType::Error, "unknown timer kind 2"));
    // Comes last because the checks above need the manager; from here StartTimer finds no instance
    // and can only log and return an empty handle.
    Object::DestroyImmediate(mgr);
    EXPECT_FALSE(Start(0, 0, 100, -1));
    EXPECT_TRUE(log.Has(LogType::Error, "no timer manager"));
}

}  // namespace
}  // namespace naval
