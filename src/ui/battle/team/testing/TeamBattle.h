#pragma once

// A local battle of war level 1 with the app's window manager and the whole
// battle HUD (skill panel, overhead bars, team windows), driven frame by frame
// through the interface's test driver. Each logic frame's special records and
// state hash are noted.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "app/AppScenes.h"
#include "app/contexts/CrossContextSingletons.h"
#include "app/contexts/MvcsManager.h"
#include "app/contexts/SignalContext.h"
#include "app/windows/PlaceholderWindows.h"
#include "app/windows/UIManager.h"
#include "app/windows/UIWindowsState.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/common/Global.h"
#include "battle/common/HandleClass.h"
#include "battle/economy/EconomyHooks.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/InputManager.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/HeroReviveMgr.h"
#include "battle/roles/ITopUI.h"
#include "battle/roles/RoleUnitServices.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "battle/view/minimap/MiniMapMediator.h"
#include "foundation/Constant.h"
#include "foundation/audio/GameMusicMgr.h"
#include "foundation/audio/MusicMgr.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiDriver.h"
#include "ui/battle/bars/HPLineItem.h"
#include "ui/battle/bars/TopUIBinder.h"
#include "ui/battle/bars/TopUIManager.h"
#include "ui/battle/bars/UnitInfoUIManager.h"
#include "ui/battle/numbers/HurtPool.h"
#include "ui/battle/numbers/NumItemManager.h"
#include "ui/battle/skills/BattleHud.h"
#include "ui/battle/team/TeamHud.h"

namespace naval::testing {

inline std::filesystem::path TeamSourceData() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return std::filesystem::path(s ? s : ".") / "data";
}

class TeamBattle : public ::testing::Test {
  protected:
    TeamBattle() : engine_(EngineConfig{TeamSourceData(), {}, &clock_}) {
        AudioSystem::Install(nullptr);
        Screen::SetResolution(1920, 1080);
        TweenManager::Instance().KillAll();
        Constant::WarlevelId = 1;
        AppScenes::Register(engine_.sceneManager());
        PlaceholderWindows::Register();
        BattleHud::Register();
        TeamHud::Register();
        MiniMapMediator::Register();
        RegisterBattleBarTypes();
        ITopUI::Install(&bars_);
        for (const std::string& name : AppScenes::BattleSceneNames())
            AppScenes::AddSceneContent(name, [this] {
                GameObject* root = GameObject::Create("SceneObjSprite");
                root->AddComponent<LockStepSDKManager>();
                scene_ = root->AddComponent<SceneObjSprite>();
                scene_->NoServer = true;
                GameObject* pools = GameObject::Create("TopUIPools");
                pools->AddComponent<HPLineItemManager>();
                pools->AddComponent<NumItemManager>();
                scene_->Phases().Install(TeardownStep::TopUIManager_Clear, [] { TopUIManager::Clear(); });
                scene_->Phases().Install(TeardownStep::UnitInfoUIManager_Clear,
                                         [] { UnitInfoUIManager::Clear(); });
                scene_->Phases().Install(TeardownStep::HurtPool_Clear, [] { HurtPool::Clear(); });
                GameObject* cam = GameObject::Create("Main Camera");
                cam->AddComponent<Camera>()->mainCamera = true;
                input_ = GameObject::Create("InputManager")->AddComponent<InputManager>();
                scene_->SetInput(input_);
                scene_->SetFrameObserver([this](uint32_t frame) {
                    frames.push_back(frame);
                    hashes.push_back(BattleState::FrameHash());
                    for (const HandleClass& h : scene_->AllPlayerHandleList)
                        if (h.specialParam.optType != 0) specials.push_back(h.specialParam);
                });
            });
        WarRoleMgr::SetRoleInitSignal([] {
            if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SendRoleInitSingle();
        });
        HeroReviveMgr::SetReviveCDSignal([](int32_t playerId, int32_t seconds) {
            if (MvcsManager* bridge = MvcsManager::Instance())
                bridge->SetTopUIReviveCDSignal(playerId, seconds);
        });
    }
    ~TeamBattle() override {
        engine_.sceneManager().Shutdown();
        TweenManager::Instance().KillAll();
        WarRoleMgr::SetRoleInitSignal(nullptr);
        HeroReviveMgr::SetReviveCDSignal(nullptr);
        RoleUnitServices::SetTopUISignals(nullptr, nullptr);
        MiniMapCheckRoleMgr::SetRightUpSignal() = nullptr;
        EconomyHooks::Current().Kill_TipSignal = nullptr;
        EconomyHooks::Current().SetRecommendlistSignal = nullptr;
        ITopUI::Install(nullptr);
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
        SkillModule::Mode = SkillMode::MixSkill;
    }

    // A rendered frame as long as the battle's fixed step: one logic frame.
    void Frame() {
        const float dt = Time::fixedDeltaTime();
        clock_.Advance(dt);
        engine_.Tick(dt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames for that many seconds of fixed steps.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / Time::fixedDeltaTime() - 1e-3f))); }
    template <class Pred>
    bool FramesUntil(Pred pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    template <class M>
    M* Mediator(const char* instance) {
        UIManager* w = UIManager::Instance();
        UIWindowsState* s = w != nullptr ? w->GetUIState(instance) : nullptr;
        return s != nullptr ? dynamic_cast<M*>(s->UIWindowMediator) : nullptr;
    }

    // Into the battle until the own hero exists and the HUD is bound.
    void StartBattle() {
        engine_.sceneManager().LoadScene("GameScene");
        ASSERT_TRUE(FramesUntil([&] { return Hero() != nullptr && !frames.empty(); })) << "no hero";
        Frames(2);
    }

    WarRole* Hero() { return WarAPI::Protagonist; }
    UIManager& Windows() { return *UIManager::Instance(); }
    WarRole* RoleOfPlayer(int playerId) { return WarRoleMgr::GetInstance().GetRole(playerId); }
    // The heroes of a camp, in registry order.
    std::vector<WarRole*> Heroes(WarRoleOwn own) {
        std::vector<WarRole*> out;
        WarRoleMgr& registry = WarRoleMgr::GetInstance();
        for (int32_t index : registry.GetRoleList())
            if (WarRole* r = registry.GetWarRole(index);
                r && r->m_type == WarRoleType::Hero && r->m_Own == own)
                out.push_back(r);
        return out;
    }

    LogCapture log_;
    ManualClock clock_;
    Engine engine_;
    TopUIBinder bars_;
    SceneObjSprite* scene_ = nullptr;
    InputManager* input_ = nullptr;
    std::vector<uint32_t> frames;
    std::vector<uint64_t> hashes;
    std::vector<SpecialParam> specials;
};

}  // namespace naval::testing
