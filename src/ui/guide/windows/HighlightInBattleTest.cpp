// A highlight step over the skill panel of a local battle of war level 2
// ("NoviceGuide"), driven through the interface's test driver: only the
// highlighted skill button takes a touch, and releasing on it both casts
// the skill and ends the step.

#include <gtest/gtest.h>

#include <string>

#include "app/contexts/MvcsManager.h"
#include "app/windows/UIManager.h"
#include "battle/loop/InputManager.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriver.h"
#include "ui/battle/skills/BattleHud.h"
#include "ui/battle/skills/NRightDownMediator.h"
#include "ui/battle/skills/NRightDownView.h"
#include "ui/battle/skills/SkillItemView.h"
#include "ui/battle/testing/BattleHudFixture.h"
#include "ui/guide/windows/GuideWindows.h"
#include "ui/guide/windows/NoviceGuideSignMediator.h"
#include "ui/guide/windows/NoviceGuideSignView.h"
#include "ui/guide/windows/testing/RecordedGuideSeams.h"

namespace naval {
namespace {

class HighlightInBattleTest : public testing::BattleHudFixture {
  protected:
    HighlightInBattleTest() : BattleHudFixture(2) {
        testing::RecordedGuideSeams::Reset();
        BattleHud::Register();
        GuideWindows::Register();
        AddLocalBattle();
        BridgeRoleInit();
        // The step driver's next step closes the highlight.
        testing::RecordedGuideSeams::OnDone() = [](int) {
            if (UIManager* w = UIManager::Instance(); w != nullptr && w->IsOpen("NoviceGuideSign"))
                w->CloseWindow("NoviceGuideSign");
        };
    }
    ~HighlightInBattleTest() override { testing::RecordedGuideSeams::Reset(); }

    NRightDownView* Panel() {
        auto* m = Mediator<NRightDownMediator>("NRightDown");
        return m != nullptr ? m->view : nullptr;
    }
    bool PanelShown() {
        return Panel() != nullptr && Panel()->Obj != nullptr && Panel()->Obj->activeInHierarchy() &&
               Panel()->UnitSkill_UI.size() == 3 && WarAPI::Protagonist != nullptr;
    }
    void Tap(Vector2 at) {
        UiDriver::Events().PointerDown(1, at);
        UiDriver::Events().PointerUp(1, at);
    }
};

TEST_F(HighlightInBattleTest, OnlyTheHighlightedSkillButtonTakesATouchAndItsReleaseEndsTheStep) {
    engine_.sceneManager().LoadScene("NoviceGuide");
    ASSERT_TRUE(FramesUntil([&] { return PanelShown(); })) << "the tutorial's skill panel did not bind";
    Frame();
    SkillItemView* first = Panel()->UnitSkill_UI[0];
    SkillItemView* second = Panel()->UnitSkill_UI[1];
    ASSERT_TRUE(FramesUntil([&] { return first->CanUse() && second->CanUse(); }, 300));
    UIManager::Instance()->OpenWindow<NoviceGuideSignView>(
        ArgList{Boxed::Of(NoviceGuideSignMediator::Param{})});
    MvcsManager::Instance()->OpenNoviceGuideSign(first->Btn->GetComponent<RectTransform>(), 40);

    // The other skill button lies under the cover.
    Tap(UiDriver::ScreenCenter(second->Btn));
    EXPECT_EQ(input_->skillParam.SkillKeyIndex, 0);
    EXPECT_FALSE(UiDriver::IsReachable(second->Btn));
    EXPECT_TRUE(testing::RecordedGuideSeams::Take().empty());

    ASSERT_TRUE(UiDriver::IsReachable(first->Btn));
    ASSERT_TRUE(UiDriver::Click(first->Btn));
    // The button's own handler cast the skill; the release ended the step once.
    EXPECT_EQ(input_->skillParam.SkillKeyIndex, first->Id);
    EXPECT_EQ(testing::RecordedGuideSeams::Take(), (std::vector<std::string>{"done 40"}));
    EXPECT_FALSE(UIManager::Instance()->IsLoad("NoviceGuideSign"));
    Frame();
    // Without the cover the other button answers again.
    EXPECT_TRUE(UiDriver::IsReachable(second->Btn));
}

}  // namespace
}  // namespace naval
