#pragma once

// A local battle of war level 1 with the app's window manager, the skill
// panel, the store and the device's input manager, stepped one logic frame per
// rendered frame; every frame's state hash and special records are kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "app/AppScenes.h"
#include "app/DeveloperMode.h"
#include "app/contexts/CrossContextSingletons.h"
#include "app/contexts/MvcsManager.h"
#include "app/contexts/SignalContext.h"
#include "app/windows/PlaceholderWindows.h"
#include "app/windows/UIManager.h"
#include "app/windows/UIWindowsState.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/common/HandleClass.h"
#include "battle/common/LockStepTools.h"
#include "battle/economy/EconomyHooks.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/RecommendInfoManager.h"
#include "battle/economy/ShopManager.h"
#include "battle/loop/BattleState.h"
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
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDriver.h"
#include "ui/battle/skills/BattleHud.h"
#include "ui/battle/store/CompositeItem.h"
#include "ui/battle/store/CompositeRectMediator.h"
#include "ui/battle/store/CompositeRectView.h"
#include "ui/battle/store/LineItemMove.h"
#include "ui/battle/store/RecommendInfoMediator.h"
#include "ui/battle/store/RecommendInfoView.h"
#include "ui/battle/store/ShopItemBGMove.h"
#include "ui/battle/store/StoreItemMediator.h"
#include "ui/battle/store/StoreItemView.h"
#include "ui/battle/store/StoreMediator.h"
#include "ui/battle/store/StoreScreens.h"
#include "ui/battle/store/StoreView.h"

namespace naval {

inline std::filesystem::path StoreSourceData() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return std::filesystem::path(s ? s : ".") / "data";
}

constexpr int kIronShot = 5001;    // level 1 weapon, 300 (every hero starts with one)
constexpr int kLongBarrel = 5002;  // level 1 weapon, 350
constexpr int kChainGun = 5011;    // level 2: 5001 + 5008
constexpr int kLongGun = 5012;     // level 2: 5002 + 5006
constexpr int kBigGun = 5019;      // level 3: 5011 + 5012
constexpr int kRapidGun = 5031;    // level 3: 5012 + 5016

class StoreFixture : public ::testing::Test {
  protected:
    StoreFixture() : engine_(EngineConfig{StoreSourceData(), {}, &clock_}) {
        AudioSystem::Install(nullptr);
        Screen::SetResolution(1920, 1080);
        TweenManager::Instance().KillAll();
        Constant::WarlevelId = 1;
        AppScenes::Register(engine_.sceneManager());
        PlaceholderWindows::Register();
        BattleHud::Register();
        StoreScreens::Register();
        for (const std::string& name : AppScenes::BattleSceneNames())
            AppScenes::AddSceneContent(name, [this] {
                GameObject* root = GameObject::Create("SceneObjSprite");
                root->AddComponent<LockStepSDKManager>();
                scene_ = root->AddComponent<SceneObjSprite>();
                scene_->NoServer = true;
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
    }
    ~StoreFixture() override {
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
        EconomyHooks::Current().SetRecommendlistSignal = nullptr;
        EconomyHooks::Current().SetCancelYuGouSignal = nullptr;
        AudioSystem::Install(nullptr);
        Constant::WarlevelId = 1;
        Global::PauseAll = false;
        SkillModule::Mode = SkillMode::MixSkill;
        DeveloperMode::Set(false);
    }

    void Frame() {
        const float dt = Time::fixedDeltaTime();
        clock_.Advance(dt);
        engine_.Tick(dt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / Time::fixedDeltaTime()) + 1); }
    template <class Pred>
    bool FramesUntil(Pred pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    void StartBattle() {
        engine_.sceneManager().LoadScene("GameScene");
        ASSERT_TRUE(FramesUntil([&] {
            return Hero() != nullptr && ShopManager::Instance() != nullptr && !frames.empty();
        })) << "the battle did not start";
        Frame();
    }
    // Opens the store from the store button and waits a frame for its controls.
    void OpenStore() {
        ASSERT_TRUE(StoreMediator::OpenFromGoldButton());
        ASSERT_NE(Store(), nullptr);
        Frame();
    }

    WarRole* Hero() { return WarAPI::Protagonist; }
    ItemManagerForWarRole& Bag() { return *Hero()->ItemManager; }
    StoreMediator* Store() {
        UIManager* w = UIManager::Instance();
        UIWindowsState* s = w != nullptr ? w->GetUIState("Store") : nullptr;
        return s != nullptr ? dynamic_cast<StoreMediator*>(s->UIWindowMediator) : nullptr;
    }
    StoreView* View() { return Store()->view; }
    bool StoreOpen() { return UIManager::Instance() != nullptr && UIManager::Instance()->IsOpen("Store"); }
    RecommendInfoMediator* Builds() {
        UIWindowsState* s = UIManager::Instance()->GetUIState("RecommendInfo");
        return s != nullptr ? dynamic_cast<RecommendInfoMediator*>(s->UIWindowMediator) : nullptr;
    }
    int32_t Me() { return LockStepTools::roomInformation()->MyPlayerId(); }
    void Tab(ShopUIState tab) { ASSERT_TRUE(UiDriver::Click(View()->LeftBtnList[static_cast<size_t>(tab)])); }
    StoreItemMediator* Cell(int itemId) { return Store()->CellOf(itemId); }
    void Select(int itemId) {
        StoreItemMediator* cell = Cell(itemId);
        ASSERT_NE(cell, nullptr) << "no cell of " << itemId;
        ASSERT_TRUE(UiDriver::Click(cell->view->ImageBG));
    }
    static bool Active(const GameObject* go) { return go != nullptr && go->activeInHierarchy(); }
    static std::string TextOf(const Text* t) { return t != nullptr ? t->text() : std::string("<none>"); }
    static Sprite* StoreSprite(const std::string& name) { return UIManager::loadSprite(name, "Store"); }
    int SlotOf(int itemId) {
        const auto& ids = Bag().ItemIds();
        const auto it = std::find(ids.begin(), ids.end(), itemId);
        return it != ids.end() ? static_cast<int>(it - ids.begin()) : -1;
    }
    std::vector<int> Ids(const std::vector<const ItemBase*>& items) {
        std::vector<int> out;
        for (const ItemBase* i : items) out.push_back(i->ItemID);
        return out;
    }

    testing::LogCapture log_;
    ManualClock clock_;
    Engine engine_;
    SceneObjSprite* scene_ = nullptr;
    InputManager* input_ = nullptr;
    std::vector<uint32_t> frames;
    std::vector<uint64_t> hashes;
    std::vector<SpecialParam> specials;
};

}  // namespace naval
