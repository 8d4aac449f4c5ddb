#pragma once

// A local battle of war level 1 with the app's window manager, the skill
// panel, the store and the device's input manager, stepped one logic frame per
// rendered frame; every frame's state hash and special records are kept
// (testing::BattleHudFixture).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/DeveloperMode.h"
#include "app/windows/UIManager.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/LockStepTools.h"
#include "battle/economy/EconomyHooks.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/RecommendInfoManager.h"
#include "battle/economy/ShopManager.h"
#include "battle/roles/WarRole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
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
#include "ui/battle/testing/BattleHudFixture.h"

namespace naval {

constexpr int kIronShot = 5001;    // level 1 weapon, 300 (every hero starts with one)
constexpr int kLongBarrel = 5002;  // level 1 weapon, 350
constexpr int kChainGun = 5011;    // level 2: 5001 + 5008
constexpr int kLongGun = 5012;     // level 2: 5002 + 5006
constexpr int kBigGun = 5019;      // level 3: 5011 + 5012
constexpr int kRapidGun = 5031;    // level 3: 5012 + 5016

class StoreFixture : public testing::BattleHudFixture {
  protected:
    StoreFixture() {
        BattleHud::Register();
        StoreScreens::Register();
        AddLocalBattle();
        BridgeRoleInit();
    }
    ~StoreFixture() override {
        EconomyHooks::Current().SetRecommendlistSignal = nullptr;
        EconomyHooks::Current().SetCancelYuGouSignal = nullptr;
        DeveloperMode::Set(false);
    }

    // The whole steps of `s` seconds and one more: the store tests and references were taken so.
    void Seconds(float s) { Frames(static_cast<int>(s / Time::fixedDeltaTime()) + 1); }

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

    ItemManagerForWarRole& Bag() { return *Hero()->ItemManager; }
    StoreMediator* Store() { return Mediator<StoreMediator>("Store"); }
    StoreView* View() { return Store()->view; }
    bool StoreOpen() { return UIManager::Instance() != nullptr && UIManager::Instance()->IsOpen("Store"); }
    RecommendInfoMediator* Builds() { return Mediator<RecommendInfoMediator>("RecommendInfo"); }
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
};

}  // namespace naval
