// One skill button on its own (the pooled template), without a battle: its
// local countdowns and their flash, level pips and the joystick's knob.

#include "ui/battle/skills/SkillItemView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "battle/actions/skills/SkillModule.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "ui/battle/effects/UIEff.h"
#include "ui/battle/effects/UIEffManager.h"
#include "ui/battle/skills/BattleHud.h"

namespace naval {
namespace {

// Drives one skill button through fixed engine steps and checks what it shows. The fixture starts
// an engine on the data folder, loads an empty scene and instantiates the button prefab into
// item_, which stays null if the prefab is missing, so each test asserts it first. The tests then
// set a state, advance with Steps, where StepsTo turns a span of seconds into a step count, and
// read the texts, images and child effects.
std::filesystem::path Data() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    // Without the variable the data folder is looked up under the working directory.
    return std::filesystem::path(s ? s : ".") / "data";
}

class SkillItemViewTest : public ::testing::Test {
  protected:
    SkillItemViewTest() : engine_(EngineConfig{Data()}) {
        UiComponents::RegisterAll();
        BattleHud::RegisterComponents();
        engine_.sceneManager().RegisterScene("Hud", [](Scene&) {});
        engine_.sceneManager().LoadScene("Hud");
        engine_.Tick(0.0f);
        GameObject::Create("UIEffManager")->AddComponent<UIEffManager>();
        const auto* prefab = AssetBundleUpdate::GetAsset<GameObject>("UI/Prefab/UIItem/SkillItem");
        GameObject* go = prefab != nullptr ? Template::Instantiate(prefab) : nullptr;
        item_ = go != nullptr ? go->GetComponent<SkillItemView>() : nullptr;
        Step();
    }
    // Runs before engine_ is destroyed, so tweens end while the engine still exists. Mode is
    // static and would carry a test's Normal into the next one, even after a failed ASSERT.
    ~SkillItemViewTest() override {
        TweenManager::Instance().KillAll();
        SkillModule::Mode = SkillMode::MixSkill;
    }
    // One fixed step with its rendered frame.
    void Step() { engine_.Tick(Time::fixedDeltaTime()); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    static int StepsTo(float from, float left) {
        // Rounds up to whole steps; the small subtraction keeps float noise from adding one. With
        // a step of 1/30 s, 2.6 to 2.4 gives 6 even if the quotient is 6.00001.
        return static_cast<int>(std::ceil((from - left) / Time::fixedDeltaTime() - 1e-3f));
    }
    // Counts the flashes present now, not those ever played, so a test must wait for an old one to
    // go before expecting 0.
    long Flashes() {
        std::vector<UIEff*> effects;
        item_->gameObject()->GetComponentsInChildren(effects, false);
        return std::count_if(effects.begin(), effects.end(), [](UIEff* e) { return e->Name == "UI_SkillReady"; });
    }

    // Declared before engine_, so it is constructed first and outlives the engine.
    testing::LogCapture log_;
    Engine engine_;
    SkillItemView* item_ = nullptr;
};

TEST_F(SkillItemViewTest, CooldownCountsDownByTheFixedStepAndFlashesOnce) {
    ASSERT_NE(item_, nullptr);
    // The text rounds to the nearest second: 2.6 shows 3, 2.4 shows 2 and 0.41 shows 0.
    item_->SetCd(2.6f, 2.6f);
    EXPECT_EQ(item_->CdText->text(), "3");
    Steps(StepsTo(2.6f, 2.4f));
    EXPECT_EQ(item_->CdText->text(), "2");
    Steps(StepsTo(2.4f, 0.41f));
    EXPECT_EQ(item_->CdText->text(), "0");
    EXPECT_EQ(Flashes(), 0);
    // The extra step absorbs what float subtraction may leave above zero.
    Steps(StepsTo(0.41f, 0.0f) + 1);
    EXPECT_EQ(item_->CdText->text(), "");
    EXPECT_FALSE(item_->CdRunning());
    EXPECT_EQ(Flashes(), 1);
    Steps(5);
    EXPECT_EQ(Flashes(), 1) << "one flash, not one per step";
    // A stop report that comes first empties the text without a flash.
    Steps(StepsTo(1.2f, 0.0f));
    item_->SetCd(4.0f, 4.0f);
    item_->SetCd(0.0f, 0.0f);
    EXPECT_EQ(item_->CdText->text(), "");
    Steps(3);
    EXPECT_EQ(Flashes(), 0);
}

TEST_F(SkillItemViewTest, EffectTimeFillsTheProgressRing) {
    ASSERT_NE(item_, nullptr);
    // The ring shows time left over full time: 2 of 4 s is 0.5, and a second later 0.25.
    item_->SetDuration(2.0f, 4.0f);
    EXPECT_FLOAT_EQ(item_->ProcessImg->fillAmount(), 0.5f);
    Steps(StepsTo(2.0f, 1.0f));
    EXPECT_NEAR(item_->ProcessImg->fillAmount(), 0.25f, 0.01f);
    Steps(StepsTo(1.0f, 0.0f) + 1);
    EXPECT_FLOAT_EQ(item_->ProcessImg->fillAmount(), 0.0f);
    // No full time: nothing to show, and no division by it.
    item_->SetDuration(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(item_->ProcessImg->fillAmount(), 0.0f);
}

TEST_F(SkillItemViewTest, LevelPipsShowOnlyInTheNormalMode) {
    ASSERT_NE(item_, nullptr);
    ASSERT_EQ(item_->LvImgs.size(), 3u);
    SkillModule::Mode = SkillMode::Normal;
    item_->SetLv(2);
    EXPECT_TRUE(item_->LvImgs[0]->gameObject()->activeSelf());
    EXPECT_TRUE(item_->LvImgs[1]->gameObject()->activeSelf());
    EXPECT_FALSE(item_->LvImgs[2]->gameObject()->activeSelf());
    SkillModule::Mode = SkillMode::MixSkill;
    // Same level as before, so only the mode can account for the hidden pips.
    item_->SetLv(2);
    for (Image* pip : item_->LvImgs) EXPECT_FALSE(pip->gameObject()->activeSelf());
    // The learn button glows while shown; hiding it stops the glow.
    item_->SetAddState(true);
    EXPECT_TRUE(item_->AddBtn->activeSelf());
    std::vector<UIEff*> glow;
    item_->AddBtn->GetComponentsInChildren(glow, false);
    EXPECT_EQ(glow.size(), 1u);
    item_->SetAddState(false);
    EXPECT_FALSE(item_->AddBtn->activeSelf());
    glow.clear();
    // The button is inactive by now, so this search passes true to look among inactive objects
    // too.
    item_->AddBtn->GetComponentsInChildren(glow, true);
    EXPECT_TRUE(glow.empty());
}

}  // namespace
}  // namespace naval
