/*
 * Exercises the CommonFunc helpers against a real engine with a temporary resource folder, and the
 * clock and range helpers without one. Much of what is tested is static state, namely the war
 * level, the tutorial flag, the collected event values and the installed clock. The fixture
 * therefore resets the first three after each test, while the clock test sets its own starting
 * point.
 */
#include "foundation/CommonFunc.h"

#include <gtest/gtest.h>

#include "foundation/Constant.h"
#include "foundation/CustomEventKeyMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Gives each test a new engine with the empty scene "S" loaded and ticked once, so objects can be
// created and the active scene has a name that matches no war level.
class CommonFuncTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.sceneManager().RegisterScene("S", [](Scene&) {});
        engine.sceneManager().LoadScene("S");
        engine.Tick(0.0f);
    }
    // These values are static and outlive the engine, so they go back to their initial state for
    // the next test.
    void TearDown() override {
        CustomEventKeyMgr::Release();
        Constant::WarlevelId = 1;
        Constant::bNoviceGuideIng = false;
    }
    testing::LogCapture log;
    testing::TempDir res;
    ManualClock clock;
    // Declared last because it uses the folder and the clock: they are built before it and
    // destroyed after it.
    Engine engine{EngineConfig{res.path(), {}, &clock}};
};

TEST_F(CommonFuncTest, WarLevelFromTheSceneName) {
    struct Case {
        const char* scene;
        int level;
        bool guide;
    };
    for (const Case& c :
         {Case{"GameScene", 1, false}, Case{"GameScene_T", 1, false}, Case{"NoviceGuide", 2, true},
          Case{"GameScene2_T", 3, false}, Case{"GameScene3", 4, false}}) {
        // No row gives level 9, so a scene that fails to set the level is noticed.
        Constant::WarlevelId = 9;
        Constant::bNoviceGuideIng = true;
        CommonFunc::SetWarlevel(c.scene);
        EXPECT_EQ(Constant::WarlevelId, c.level) << c.scene;
        EXPECT_EQ(Constant::bNoviceGuideIng, c.guide) << c.scene;
    }
    Constant::WarlevelId = 3;
    Constant::bNoviceGuideIng = true;
    // An unknown scene has to keep both values, including a tutorial flag that is on.
    CommonFunc::SetWarlevel("MainIslands");
    EXPECT_EQ(Constant::WarlevelId, 3);
    EXPECT_TRUE(Constant::bNoviceGuideIng);
    // The level is collected for the next battle event.
    EXPECT_EQ(CustomEventKeyMgr::InfoDic().at("Event_Key_CurrSceneID"), 3);
    CommonFunc::SetWarlevel();  // the active scene "S": unchanged
    EXPECT_EQ(Constant::WarlevelId, 3);
}

TEST_F(CommonFuncTest, FindsByNameRootFirstAndInactiveDescendants) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* deep = GameObject::Create("Target", a->transform());
    GameObject::Create("Target", root->transform());
    a->SetActive(false);
    // The match below the inactive A is expected, not the direct child of the same name, because A
    // comes first and its subtree is searched before the next child.
    EXPECT_EQ(CommonFunc::GetScenodeByName(root, "Target"), deep);
    EXPECT_EQ(CommonFunc::GetScenodeByName(root, "Root"), root);
    EXPECT_EQ(CommonFunc::GetScenodeByName(root, "None"), nullptr);
    EXPECT_EQ(CommonFunc::GetScenodeByName(nullptr, "Root"), nullptr);
}

TEST_F(CommonFuncTest, ChangeLayerSkipsInactiveBranches) {
    GameObject* root = GameObject::Create("Root");
    GameObject* on = GameObject::Create("On", root->transform());
    GameObject* off = GameObject::Create("Off", root->transform());
    GameObject* under = GameObject::Create("Under", off->transform());
    // Under is not switched off itself; it keeps layer 0 because the walk stops at its inactive
    // parent.
    off->SetActive(false);
    CommonFunc::ChangeLayer(root, 5);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(on->layer(), 5);
    EXPECT_EQ(off->layer(), 0);
    EXPECT_EQ(under->layer(), 0);
    // Passes by returning without touching the null object.
    CommonFunc::ChangeLayer(nullptr, 5);
}

TEST_F(CommonFuncTest, LoadResourcesGivesTemplatesOnly) {
    res.Write("UI/Prefab/Tip.xml", "<GameObject name=\"Tip\"/>");
    res.Write("TxtTable/Global.txt", "a\tb\n");
    EXPECT_NE(CommonFunc::LoadResources("UI/Prefab/Tip"), nullptr);
    // The text file exists but is not a scene object, so the result is null just as for a missing
    // asset.
    EXPECT_EQ(CommonFunc::LoadResources("TxtTable/Global"), nullptr);
    EXPECT_EQ(CommonFunc::LoadResources(""), nullptr);
    EXPECT_EQ(CommonFunc::LoadSprite("", "x"), nullptr);
}

TEST_F(CommonFuncTest, TooltipGoesAwayFromThePointer) {
    struct Case {
        float mx, my;
        float x, y;
    };
    // Control at (100, 50), 40 x 20; panel 60 x 30; screen 1921 x 1081 (halves 960, 540).
    for (const Case& c :
         {Case{10, 10, 155, 80}, Case{1000, 10, 45, 80}, Case{10, 600, 155, 20}, Case{960, 540, 45, 20}}) {
        // With the pointer low and left, x is 100 + 20 + 30 + 5 = 155 and y is 50 + 10 + 15 + 5 =
        // 80; on the far sides the same offsets are subtracted, giving 45 and 20. The last row
        // lies exactly on both halves and counts as right and top.
        const auto p = CommonFunc::SetFloatQuadrant({c.mx, c.my, 1921, 1081, 100, 50, 40, 20, 60, 30});
        EXPECT_FLOAT_EQ(p[0], c.x) << c.mx << "," << c.my;
        EXPECT_FLOAT_EQ(p[1], c.y) << c.mx << "," << c.my;
    }
}

// A clock kept in a value is read live; whichever installation came last answers.
TEST(CommonFuncClockTest, TheLastInstalledClockAnswers) {
    // A null function clears both kinds of clock, so the test does not depend on what ran before
    // it.
    CommonFunc::SetCombatTimeFunc(nullptr);
    EXPECT_EQ(CommonFunc::GetNowTime(), 0);
    int now = 5;
    CommonFunc::SetCombatTimeSource(&now);
    EXPECT_EQ(CommonFunc::GetNowTime(), 5);
    now = 9;
    EXPECT_EQ(CommonFunc::GetNowTime(), 9);
    CommonFunc::SetCombatTimeFunc([] { return 42; });
    EXPECT_EQ(CommonFunc::GetNowTime(), 42);
    CommonFunc::SetCombatTimeSource(&now);
    EXPECT_EQ(CommonFunc::GetNowTime(), 9);
    // The function returning 42 does not come back, since installing a source dropped it.
    CommonFunc::SetCombatTimeSource(nullptr);
    EXPECT_EQ(CommonFunc::GetNowTime(), 0);
}

TEST(CommonFuncBetweenTest, StrictlyBetweenInEitherOrder) {
    const FInt one = FInt::One, two = FInt::FromRaw(2 * FInt::ONE), three = FInt::FromRaw(3 * FInt::ONE);
    EXPECT_TRUE(CommonFunc::between(two, one, three));
    EXPECT_TRUE(CommonFunc::between(two, three, one));
    // A value equal to a bound is not between; the next line tries one outside the range.
    EXPECT_FALSE(CommonFunc::between(one, one, three));
    EXPECT_FALSE(CommonFunc::between(three, one, two));
}

}  // namespace
}  // namespace naval
