/*
 * Checks tweens against values worked out by hand, mostly by stepping the shared manager directly
 * with fixed time steps instead of waiting for real time. Two tests build an engine on a manual
 * clock, one of them to see frames and object destruction reach the tweens. The fixture clears the
 * manager before and after each test, since tweens left in it would run on into the next one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace naval {
namespace {

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { TweenManager::Instance().KillAll(); }
    // The lambdas made by Linear hold this fixture's address, so their tweens must go before the
    // fixture does.
    void TearDown() override { TweenManager::Instance().KillAll(); }
    static void Run(float seconds, float step = 0.1f) {
        // The small margin absorbs rounding in the summed t: 0.5 seconds in steps of 0.1 gives
        // five updates and not a sixth.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) TweenManager::Instance().Update(step, step);
    }
    float value = 0.0f;
    Tweener Linear(float to, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, ValueReachesItsEndAndCompletesOnce) {
    int completed = 0, updates = 0;
    Tweener tw = Linear(10.0f, 1.0f).OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; });
    Run(0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    EXPECT_TRUE(tw.IsActive());
    Run(0.7f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    // Twelve updates of 0.1 were sent, but the tween ends on the tenth, so the last two no longer
    // reach it.
    EXPECT_EQ(updates, 10);
    EXPECT_FALSE(tw.IsActive());
    tw.Kill();  // a finished handle is harmless
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItEnds) {
    Linear(10.0f, 1.0f).SetDelay(0.5f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    value = 4.0f;  // changed during the delay: the tween starts from here
    Run(0.2f);
    Run(0.5f);
    // The delay used up 0.3 + 0.2 seconds, so 0.5 seconds of play give half of the way from 4 to
    // 10.
    EXPECT_NEAR(value, 7.0f, 1e-4f);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float at;
    float expected;
    bool active;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // Each loop lasts one second and spans 10. At 1.2 seconds a yoyo has come back 0.2 of the way,
    // to 8; at 1.5 seconds an incremental tween is halfway through a second loop that starts from
    // 10, which gives 15.
    const LoopCase cases[] = {
        {"restart mid second loop", 3, LoopType::Restart, 1.5f, 5.0f, true},
        {"restart end", 3, LoopType::Restart, 3.5f, 10.0f, false},
        {"yoyo on the way back", 2, LoopType::Yoyo, 1.2f, 8.0f, true},
        {"yoyo even count ends at the start", 2, LoopType::Yoyo, 2.5f, 0.0f, false},
        {"yoyo odd count ends at the end", 3, LoopType::Yoyo, 3.5f, 10.0f, false},
        {"incremental second loop", 2, LoopType::Incremental, 1.5f, 15.0f, true},
        {"incremental end", 2, LoopType::Incremental, 2.5f, 20.0f, false},
        {"forever keeps going", -1, LoopType::Restart, 7.5f, 5.0f, true},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager::Instance().KillAll();
        value = 0.0f;
        Tweener tw = Linear(10.0f, 1.0f).SetLoops(c.loops, c.type);
        Run(c.at);
        EXPECT_NEAR(value, c.expected, 1e-3f);
        EXPECT_EQ(tw.IsActive(), c.active);
    }
}

TEST_F(TweenTest, KillStopsAtOnceOrJumpsToTheEnd) {
    int completed = 0, killed = 0;
    Tweener a = Linear(10.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Run(0.3f);
    a.Kill();
    const float at = value;
    Run(1.0f);
    EXPECT_FLOAT_EQ(value, at);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);

    Tweener b = Linear(20.0f, 1.0f).OnComplete([&] { ++completed; });
    Run(0.2f);
    b.Kill(true);
    EXPECT_FLOAT_EQ(value, 20.0f);
    // The counter is shared with the first tween, whose plain kill added nothing, so this one
    // comes from the jump to the end.
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillFromItsOwnUpdateAndByTarget) {
    int target = 0;
    Tweener self;
    // The lambda holds self by reference, so it sees the handle assigned here by the time the
    // first update runs.
    self = Linear(10.0f, 1.0f).OnUpdate([&] { self.Kill(); });
    float other = 0.0f;
    Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(&target);
    Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 2.0f).SetTarget(&target);
    Run(0.1f);
    EXPECT_FALSE(self.IsActive());
    // Kill returns how many tweens it ended: the two that share the target.
    EXPECT_EQ(Tweens::Kill(&target), 2);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tweener tw = Linear(10.0f, 1.0f);
    Run(0.2f);
    tw.Pause();
    Run(0.5f);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    EXPECT_FALSE(tw.IsPlaying());
    tw.Play();
    Run(0.3f);
    // Only 0.2 + 0.3 seconds count; the paused half second is not made up afterwards.
    EXPECT_NEAR(value, 5.0f, 1e-4f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0.0f;
    Tweens::Value(
        0.0f, 1.0f, [&](float v) { scaled = v; }, 1.0f)
        .SetEase(Ease::Linear);
    Linear(1.0f, 1.0f).SetUpdate(true);
    // Time scale 0: scaled frames are empty.
    for (int i = 0; i < 5; ++i) TweenManager::Instance().Update(0.0f, 0.1f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, EngineFramesDriveTransformTweensUntilTheObjectGoes) {
    ManualClock clock;
    Engine engine(EngineConfig{"data", {}, &clock});
    GameObject* go = GameObject::Create("Box");
    Tweener tw = Tweens::LocalMove(go->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    engine.Tick(0.25f);
    engine.Tick(0.25f);
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 1e-4f);

    Time::SetTimeScale(0.0f);
    Tweens::Scale(go->transform(), 2.0f, 1.0f).SetUpdate(true).SetEase(Ease::Linear);
    engine.Tick(0.25f);
    engine.Tick(0.25f);
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 1e-4f);

    Object::Destroy(go);
    engine.Tick(0.1f);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
    engine.Tick(0.25f);  // nothing left touches the freed object
}

TEST_F(TweenTest, ShakesSwingWithinTheirStrengthFadeAndReturnToRest) {
    ManualClock clock;
    Engine engine(EngineConfig{"data", {}, &clock});
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetLocalPosition({1, 2, 3});
    int done = 0;
    Tweens::ShakePosition(cam->transform(), 1.0f, {2, 2, 0}, 20, 90.0f, false, true).OnComplete([&] {
        ++done;
    });
    float early = 0.0f, late = 0.0f, moved = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        TweenManager::Instance().Update(0.01f, 0.01f);
        const Vector3 off = cam->transform()->localPosition() - Vector3{1, 2, 3};
        EXPECT_LE(std::abs(off.x), 2.0f + 1e-4f);
        EXPECT_LE(std::abs(off.y), 2.0f + 1e-4f);
        EXPECT_FLOAT_EQ(off.z, 0.0f);
        moved = std::max(moved, off.magnitude());
        // Strength is equal in x and y, so the offset at a shake point has length 2 times its
        // fade, whatever the random angle. The first quarter therefore peaks near 2, while the
        // last quarter stays below about 0.6.
        if (i <= 25) early = std::max(early, off.magnitude());
        if (i > 75) late = std::max(late, off.magnitude());
    }
    // A hundred float steps of 0.01 can sum to just under one second; one more makes sure the
    // shake ends.
    TweenManager::Instance().Update(0.01f, 0.01f);
    EXPECT_GT(moved, 1.0f);
    EXPECT_LT(late, early);
    EXPECT_EQ(cam->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(done, 1);

    cam->transform()->SetLocalEulerAngles({0, 0, 0});
    Tweener rot = Tweens::ShakeRotation(cam->transform(), 0.5f, {0, 0, 30}, 10);
    Run(0.2f);
    EXPECT_GT(Quaternion::Angle(cam->transform()->localRotation(), Quaternion::identity()), 0.5f);
    Run(0.4f);
    EXPECT_FALSE(rot.IsActive());
    // Exact equality holds because a zero offset writes back the saved rotation instead of
    // converting angles.
    EXPECT_EQ(cam->transform()->localRotation(), Quaternion::identity());
}

}  // namespace
}  // namespace naval
