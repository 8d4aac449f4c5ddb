#pragma once

// A local battle on the sample data with the app's window manager, for the
// tests of the battle HUD: the engine on a manual clock, one logic frame per
// rendered frame, and each logic frame's number, state hash and applied skill
// and special records noted. A derived fixture registers its windows, then
// adds the battle scene and the bridges it needs, in that order (registration
// may add scene content that must come first):
//
//   class StoreTest : public testing::BattleHudFixture {
//       StoreTest() {
//           BattleHud::Register();
//           StoreScreens::Register();
//           AddLocalBattle();
//           BridgeRoleInit();
//       }
//   };
//
// The battle scene is shut down in TearDown(), while the derived fixture's
// members are still alive; the seams set here are put back afterwards.
// Header-only, for the HUD and tutorial tests.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/AppScenes.h"
#include "app/contexts/MvcsManager.h"
#include "app/testing/AppTestSupport.h"
#include "app/windows/PlaceholderWindows.h"
#include "app/windows/UIManager.h"
#include "app/windows/UIWindowsState.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/common/Global.h"
#include "battle/common/HandleClass.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/InputManager.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/HeroReviveMgr.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/Constant.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Screen.h"

namespace naval::testing {

class BattleHudFixture : public ::testing::Test {
  protected:
    explicit BattleHudFixture(int warLevel = 1) : engine_(EngineConfig{AppSourceData(), {}, &clock_}) {
        AudioSystem::Install(nullptr);
        Screen::SetResolution(1920, 1080);
        TweenManager::Instance().KillAll();
        Constant::WarlevelId = warLevel;
        AppScenes::Register(engine_.sceneManager());
        PlaceholderWindows::Register();
    }
    void TearDown() override {
        engine_.sceneManager().Shutdown();
        TweenManager::Instance().KillAll();
    }
    ~BattleHudFixture() override {
        WarRoleMgr::SetRoleInitSignal(nullptr);
        HeroReviveMgr::SetReviveCDSignal(nullptr);
        SceneObjSprite::Handlers() = InputHandlers{};
        WarRole::Parts() = RoleParts{};
        ResetAppStatics();
        Constant::WarlevelId = 1;
        Global::PauseAll = false;
        SkillModule::Mode = SkillMode::MixSkill;
    }

    // Every battle scene gets the two drivers, run as a local battle with the
    // device's input manager. Objects a fixture adds to the scene go in
    // between (AddSceneObjects), so they update in the order the client has.
    void AddLocalBattle() {
        for (const std::string& name : AppScenes::BattleSceneNames())
            AppScenes::AddSceneContent(name, [this] {
                GameObject* root = GameObject::Create("SceneObjSprite");
                root->AddComponent<LockStepSDKManager>();
                scene_ = root->AddComponent<SceneObjSprite>();
                scene_->NoServer = true;
                AddSceneObjects();
                input_ = GameObject::Create("InputManager")->AddComponent<InputManager>();
                scene_->SetInput(input_);
                scene_->SetFrameObserver([this](uint32_t frame) {
                    frames.push_back(frame);
                    hashes.push_back(BattleState::FrameHash());
                    for (const HandleClass& h : scene_->AllPlayerHandleList) {
                        if (h.skillParam.optType != 0) skills.push_back(h.skillParam);
                        if (h.specialParam.optType != 0) specials.push_back(h.specialParam);
                    }
                });
            });
    }
    virtual void AddSceneObjects() {}

    // The roles' "initialised" signal reaches the HUD through the app's bridge, as the client wires it.
    void BridgeRoleInit() {
        WarRoleMgr::SetRoleInitSignal([] {
            if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SendRoleInitSingle();
        });
    }
    // So does the revive countdown of a fallen hero.
    void BridgeReviveCountdown() {
        HeroReviveMgr::SetReviveCDSignal([](int32_t playerId, int32_t seconds) {
            if (MvcsManager* bridge = MvcsManager::Instance())
                bridge->SetTopUIReviveCDSignal(playerId, seconds);
        });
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
    // Fixed steps that `seconds` take, a step's last thousandth forgiven.
    static int StepsFor(float seconds) {
        return static_cast<int>(std::ceil(seconds / Time::fixedDeltaTime() - 1e-3f));
    }
    // Frames for that many seconds of fixed steps.
    void Seconds(float s) { Frames(StepsFor(s)); }
    template <class Pred>
    bool FramesUntil(Pred pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    UIManager& Windows() { return *UIManager::Instance(); }
    // The mediator of an open window instance, or null.
    template <class M>
    M* Mediator(const std::string& instance) {
        UIManager* w = UIManager::Instance();
        return w != nullptr ? w->GetMediator<M>(instance) : nullptr;
    }
    WarRole* Hero() { return WarAPI::Protagonist; }

    LogCapture log_;
    ManualClock clock_;
    Engine engine_;
    SceneObjSprite* scene_ = nullptr;
    InputManager* input_ = nullptr;
    std::vector<uint32_t> frames;
    std::vector<uint64_t> hashes;
    std::vector<SkillParam> skills;
    std::vector<SpecialParam> specials;
};

}  // namespace naval::testing
