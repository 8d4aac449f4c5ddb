// A highlight step over the skill panel of a local battle of war level 2
// ("NoviceGuide"), driven through the interface's test driver: only the
// highlighted skill button takes a touch, and releasing on it both casts
// the skill and ends the step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppHooks.h"
#include "app/AppScenes.h"
#include "app/contexts/CrossContextSingletons.h"
#include "app/contexts/MvcsManager.h"
#include "app/contexts/SignalContext.h"
#include "app/windows/PlaceholderWindows.h"
#include "app/windows/UIManager.h"
#include "app/windows/UIWindowsState.h"
#include "battle/common/Global.h"
#include "battle/loop/InputManager.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/Constant.h"
#include "foundation/audio/GameMusicMgr.h"
#include "foundation/audio/MusicMgr.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiDriver.h"
#include "ui/battle/skills/BattleHud.h"
#include "ui/battle/skills/NRightDownMediator.h"
#include "ui/battle/skills/NRightDownView.h"
#include "ui/battle/skills/SkillItemView.h"
#include "ui/guide/windows/GuideWindows.h"
#include "ui/guide/windows/NoviceGuideSignMediator.h"
#include "ui/guide/windows/NoviceGuideSignView.h"
#include "ui/guide/windows/testing/RecordedGuideSeams.h"

namespace naval {
namespace {

std::filesystem::path SourceData() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return std::filesystem::path(s ? s : ".") / "data";
}

class HighlightInBattleTest : public ::testing::Test {
  protected:
    HighlightInBattleTest() : engine_(EngineConfig{SourceData(), {}, &clock_}) {
        AudioSystem::Install(nullptr);
        Screen::SetResolution(1920, 1080);
        TweenManager::Instance().KillAll();
        testing::RecordedGuideSeams::Reset();
        Constant::WarlevelId = 2;
        AppScenes::Register(engine_.sceneManager());
        PlaceholderWindows::Register();
        BattleHud::Register();
        GuideWindows::Register();
        for (const std::string& name : AppScenes::BattleSceneNames())
            AppScenes::AddSceneContent(name, [this] {
                GameObject* root = GameObject::Create("SceneObjSprite");
                root->AddComponent<LockStepSDKManager>();
                auto* scene = root->AddComponent<SceneObjSprite>();
                scene->NoServer = true;
                input_ = GameObject::Create("InputManager")->AddComponent<InputManager>();
                scene->SetInput(input_);
            });
        WarRoleMgr::SetRoleInitSignal([] {
            if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SendRoleInitSingle();
        });
        // The step driver's next step closes the highlight.
        testing::RecordedGuideSeams::OnDone() = [](int) {
            if (UIManager* w = UIManager::Instance(); w != nullptr && w->IsOpen("NoviceGuideSign"))
                w->CloseWindow("NoviceGuideSign");
        };
    }
    ~HighlightInBattleTest() override {
        engine_.sceneManager().Shutdown();
        TweenManager::Instance().KillAll();
        WarRoleMgr::SetRoleInitSignal(nullptr);
        SceneObjSprite::Handlers() = InputHandlers{};
        WarRole::Parts() = RoleParts{};
        MusicMgr::Reset();
        GameMusicMgr::GetInstance().Reset();
        AppHooks::Reset();
        AppScenes::ClearSceneContent();
        SignalContext::ClearAddedBindings();
        CrossContextSingletons::ResetToDefaults();
        AudioSystem::Install(nullptr);
        Constant::WarlevelId = 1;
        Global::PauseAll = false;
        testing::RecordedGuideSeams::Reset();
    }

    void Frame() {
        const float dt = Time::fixedDeltaTime();
        clock_.Advance(dt);
        engine_.Tick(dt);
    }
    template <class Pred>
    bool FramesUntil(Pred pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    NRightDownView* Panel() {
        UIManager* w = UIManager::Instance();
        UIWindowsState* s = w != nullptr ? w->GetUIState("NRightDown") : nullptr;
        auto* m = s != nullptr ? dynamic_cast<NRightDownMediator*>(s->UIWindowMediator) : nullptr;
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

    testing::LogCapture log_;
    ManualClock clock_;
    Engine engine_;
    InputManager* input_ = nullptr;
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
