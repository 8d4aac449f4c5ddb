/*
 * Drives UIEff and UIEffManager together on a real engine, with an otherwise empty scene, one
 * manager and one control to play under. The tests take an effect by name, start it, advance time
 * in small ticks and then check its parent, its active state and the pool's idle count. They
 * depend on the effect templates below the data folder, including the durations stored there.
 */
#include "ui/battle/effects/UIEff.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "battle/common/Global.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiComponents.h"
#include "ui/battle/effects/UIEffManager.h"

namespace naval {
namespace {

std::filesystem::path Data() {
    // Falls back to the working directory when the variable is unset, so the tests then have to be
    // started from the folder that holds data.
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return std::filesystem::path(s ? s : ".") / "data";
}

class UIEffTest : public ::testing::Test {
  protected:
    UIEffTest() : engine_(EngineConfig{Data()}) {
        UiComponents::RegisterAll();
        // The types are registered before an effect is loaded, so that a template's UIEff
        // component and its fields can be resolved.
        UIEff::RegisterType();
        engine_.sceneManager().RegisterScene("Hud", [](Scene&) {});
        engine_.sceneManager().LoadScene("Hud");
        engine_.Tick(0.0f);
        manager_ = GameObject::Create("UIEffManager")->AddComponent<UIEffManager>();
        control_ = GameObject::Create("Button");
        // This tick lets the manager's Start run, which sets the shared instance that UIEff
        // returns itself to.
        engine_.Tick(0.0f);
    }
    ~UIEffTest() override {
        // The switch and the tween manager are shared by the whole process, so both are reset here
        // or one test would affect the next.
        Global::NoUIEff = true;
        TweenManager::Instance().KillAll();
    }
    void Seconds(float s) {
        // The small margin absorbs rounding in the summed steps: 0.9 s takes 45 ticks of 0.02 s,
        // where a bare comparison could add a 46th.
        for (float t = 0.0f; t < s - 1e-4f; t += 0.02f) engine_.Tick(0.02f);
    }

    // Declared before the engine, so it is built first and destroyed last and covers the engine's
    // start and shutdown.
    testing::LogCapture log_;
    Engine engine_;
    UIEffManager* manager_ = nullptr;
    GameObject* control_ = nullptr;
};

TEST_F(UIEffTest, PlaysUnderItsControlForItsDurationAndReturnsToItsPool) {
    ASSERT_EQ(UIEffManager::Instance(), manager_);
    UIEff* eff = manager_->GetEff("UI_SkillReady");
    ASSERT_NE(eff, nullptr);
    EXPECT_FALSE(eff->gameObject()->activeSelf());
    EXPECT_EQ(eff->Name, "UI_SkillReady");
    EXPECT_FLOAT_EQ(eff->Duration, 1.0f);  // the template's
    eff->init(control_->transform(), false, -350.0f, Vector3::zero());
    EXPECT_TRUE(eff->gameObject()->activeSelf());
    EXPECT_EQ(eff->transform()->parent(), control_->transform());
    EXPECT_EQ(eff->transform()->localPosition(), (Vector3{0.0f, 0.0f, -350.0f}));
    // 0.9 s falls short of the 1 s duration, and the 0.2 s that follow carry the time to 1.1 s,
    // past the end.
    Seconds(0.9f);
    EXPECT_TRUE(eff->Playing());
    Seconds(0.2f);
    EXPECT_FALSE(eff->Playing());
    EXPECT_FALSE(eff->gameObject()->activeSelf());
    EXPECT_NE(eff->transform()->parent(), control_->transform());
    EXPECT_EQ(manager_->IdleCount("UI_SkillReady"), 1u);
    // The next take reuses it.
    EXPECT_EQ(manager_->GetEff("UI_SkillReady"), eff);
}

TEST_F(UIEffTest, PlacementStopAndTheGlobalSwitch) {
    UIEff* eff = manager_->GetEff("UI_SkillRelease");
    ASSERT_NE(eff, nullptr);
    eff->init(control_->transform(), false, -350.0f, Vector3{5.0f, 7.0f, 9.0f});
    // A position other than the origin replaces the z argument as well: neither -350 nor the 9 is
    // used, and z becomes 0.
    EXPECT_EQ(eff->transform()->localPosition(), (Vector3{5.0f, 7.0f, 0.0f}));
    // Stopped now: the pending end does not return it a second time.
    eff->ToStop();
    EXPECT_FALSE(eff->Playing());
    EXPECT_EQ(manager_->IdleCount("UI_SkillRelease"), 1u);
    UIEff* again = manager_->GetEff("UI_SkillRelease");
    ASSERT_EQ(again, eff);
    again->init(control_->transform(), false, 0.0f, Vector3::zero());
    Seconds(0.3f);
    EXPECT_TRUE(again->Playing()) << "the first play's end must not cut the second short";
    Seconds(0.5f);
    EXPECT_FALSE(again->Playing());
    // With the switch off an effect ends at once.
    Global::NoUIEff = false;
    UIEff* off = manager_->GetEff("UI_SkillRelease");
    // init still has to give the instance back when effects are off, which the idle count of 1
    // below shows.
    off->init(control_->transform(), false, 0.0f, Vector3::zero());
    EXPECT_FALSE(off->gameObject()->activeSelf());
    EXPECT_EQ(manager_->IdleCount("UI_SkillRelease"), 1u);
}

TEST_F(UIEffTest, EmptyOrMissingNamesGiveNothing) {
    EXPECT_EQ(manager_->GetEff(""), nullptr);
    // A name without a template gets as far as the provider, which makes no object; the empty name
    // is turned away before that.
    EXPECT_EQ(manager_->GetEff("UI_Nowhere"), nullptr);
}

TEST_F(UIEffTest, AnEffectDestroyedWithItsControlLeavesThePool) {
    UIEff* eff = manager_->GetEff("UI_AddSkill");
    ASSERT_NE(eff, nullptr);
    eff->init(control_->transform(), false, 50.0f, Vector3::zero());
    Object::Destroy(control_);
    // The tick carries out the destruction, and the second that follows gives a leftover end timer
    // time to fire. An idle count of 0 shows that the effect did not come back.
    engine_.Tick(0.02f);
    Seconds(1.0f);
    EXPECT_EQ(manager_->IdleCount("UI_AddSkill"), 0u);
    // A new take makes a new instance instead of handing out the destroyed one.
    UIEff* fresh = manager_->GetEff("UI_AddSkill");
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->gameObject()->IsDestroyed());
}

TEST_F(UIEffTest, AFlyingEffectShowsItsPointsUntilItArrives) {
    UIEff* eff = manager_->GetEff("UI_AddSkillEnd");
    ASSERT_NE(eff, nullptr);
    for (int i = 0; i < 3; ++i) {
        GameObject* p = GameObject::Create("Point" + std::to_string(i), eff->transform());
        p->SetActive(false);
        eff->points.push_back(p);
    }
    control_->transform()->SetPosition({100.0f, 50.0f, 0.0f});
    eff->ShowItemLine(control_->transform(), Vector3{400.0f, 300.0f, 77.0f});
    for (GameObject* p : eff->points) EXPECT_TRUE(p->activeSelf());
    // 0.56 s is just past the 0.5 s flight, so the points are hidden while the effect still rests
    // at the target. Another 0.5 s brings the total to 1.06 s, beyond the end at about 1 s.
    Seconds(0.56f);
    const Vector3 at = eff->transform()->position();
    EXPECT_NEAR(at.x, 400.0f, 0.01f);
    EXPECT_NEAR(at.y, 300.0f, 0.01f);
    // The effect started at z = 0 - 350 under the control and keeps that depth; the target's 77 is
    // ignored.
    EXPECT_NEAR(at.z, -350.0f, 0.01f);
    for (GameObject* p : eff->points) EXPECT_FALSE(p->activeSelf());
    EXPECT_TRUE(eff->Playing());
    Seconds(0.5f);
    EXPECT_FALSE(eff->Playing());
}

}  // namespace
}  // namespace naval
