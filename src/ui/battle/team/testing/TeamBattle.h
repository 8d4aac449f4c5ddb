#pragma once

// A local battle of war level 1 with the app's window manager and the whole
// battle HUD (skill panel, overhead bars, team windows), driven frame by frame
// through the interface's test driver. Each logic frame's special records and
// state hash are noted (BattleHudFixture).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/windows/UIManager.h"
#include "battle/economy/EconomyHooks.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/ITopUI.h"
#include "battle/roles/RoleUnitServices.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "battle/view/minimap/MiniMapMediator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiDriver.h"
#include "ui/battle/bars/HPLineItem.h"
#include "ui/battle/bars/TopUIBinder.h"
#include "ui/battle/bars/TopUIManager.h"
#include "ui/battle/bars/UnitInfoUIManager.h"
#include "ui/battle/numbers/HurtPool.h"
#include "ui/battle/numbers/NumItemManager.h"
#include "ui/battle/skills/BattleHud.h"
#include "ui/battle/team/TeamHud.h"
#include "ui/battle/testing/BattleHudFixture.h"

namespace naval::testing {

class TeamBattle : public BattleHudFixture {
  protected:
    TeamBattle() {
        BattleHud::Register();
        TeamHud::Register();
        MiniMapMediator::Register();
        RegisterBattleBarTypes();
        ITopUI::Install(&bars_);
        AddLocalBattle();
        BridgeRoleInit();
        BridgeReviveCountdown();
    }
    ~TeamBattle() override {
        RoleUnitServices::SetTopUISignals(nullptr, nullptr);
        MiniMapCheckRoleMgr::SetRightUpSignal() = nullptr;
        EconomyHooks::Current().Kill_TipSignal = nullptr;
        EconomyHooks::Current().SetRecommendlistSignal = nullptr;
        ITopUI::Install(nullptr);
    }

    // The overhead bars' pools and their teardown, and the camera they face.
    void AddSceneObjects() override {
        GameObject* pools = GameObject::Create("TopUIPools");
        pools->AddComponent<HPLineItemManager>();
        pools->AddComponent<NumItemManager>();
        scene_->Phases().Install(TeardownStep::TopUIManager_Clear, [] { TopUIManager::Clear(); });
        scene_->Phases().Install(TeardownStep::UnitInfoUIManager_Clear, [] { UnitInfoUIManager::Clear(); });
        scene_->Phases().Install(TeardownStep::HurtPool_Clear, [] { HurtPool::Clear(); });
        GameObject* cam = GameObject::Create("Main Camera");
        cam->AddComponent<Camera>()->mainCamera = true;
    }

    // Into the battle until the own hero exists and the HUD is bound.
    void StartBattle() {
        engine_.sceneManager().LoadScene("GameScene");
        ASSERT_TRUE(FramesUntil([&] { return Hero() != nullptr && !frames.empty(); })) << "no hero";
        Frames(2);
    }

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

    TopUIBinder bars_;
};

}  // namespace naval::testing
