#pragma once

// A battle of roles with the economy managers on a scene object and a room of
// four human players (16 and 17 red, 18 and 19 blue; 16 is the local player),
// for the economy tests:
//
//   naval::testing::EconomyWorld eco;
//   WarRole* hero = eco.Hero(16, 1001);
//   eco.Shop().BuyItem(*hero, 5011);
//
// Header-only.

#include <string>
#include <utility>
#include <vector>

#include "battle/actions/skills/SkillManager.h"
#include "battle/common/RoomInformation.h"
#include "battle/economy/EconomyHooks.h"
#include "battle/economy/EconomySetUp.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/MyExpClass.h"
#include "battle/economy/RecommendMgr.h"
#include "battle/economy/ShopManager.h"
#include "battle/roles/testing/RoleWorld.h"
#include "foundation/Constant.h"
#include "platform/engine/GameObject.h"

namespace naval::testing {

class EconomyWorld {
  public:
    explicit EconomyWorld(std::vector<int32_t> red = {16, 17}, std::vector<int32_t> blue = {18, 19},
                          int32_t seats = 2, int32_t warLevel = 1) {
        Constant::WarlevelId = warLevel;
        std::vector<TeaMemberInfo> one;
        std::vector<TeaMemberInfo> two;
        for (int32_t id : red) one.push_back(Member(id));
        for (int32_t id : blue) two.push_back(Member(id));
        room.SetData(red.empty() ? 16 : red.front(), 5000, seats, one, two);
        LockStepTools::SetPlayerInfo(&room);
        root = GameObject::Create("EconomyManagers");
        EconomySetUp::AddManagers(*root);
        EconomySetUp::InitBeforeHeroes();
        EconomyHooks::Current().ShowMessage = [this](const std::string& text, int32_t roleIndex) {
            messages.emplace_back(text, roleIndex);
        };
    }
    ~EconomyWorld() {
        EconomyHooks::Current() = EconomyHooks{};
        RecommendMgr::Clear();
        Constant::WarlevelId = 1;
        // Roles go first (the registry), then the managers they paid through.
        WarRoleMgr::Clear();
        SkillManager::Instance().Clear();
        Object::DestroyImmediate(root);
        LockStepTools::ClearPlayerInfo();
    }
    EconomyWorld(const EconomyWorld&) = delete;
    EconomyWorld& operator=(const EconomyWorld&) = delete;

    static TeaMemberInfo Member(int32_t id) {
        TeaMemberInfo m;
        m.PlayerId = id;
        m.PlayerName = "p" + std::to_string(id);
        return m;
    }

    ShopManager& Shop() { return *ShopManager::Instance(); }

    // A hero of that player in its team's camp; 16 is the local player's.
    WarRole* Hero(int32_t playerId, int32_t unitId = 1001, Vector2d at = {}) {
        const TeaMemberInfo* seat = room.GetTeaMemberInfo(playerId);
        const WarRoleOwn own = seat != nullptr && seat->TeamId == 1 ? WarRoleOwn::BlueTeam : WarRoleOwn::RedTeam;
        WarRole* r = world.Create(unitId, own, WarRoleType::Hero, at, playerId, playerId == room.MyPlayerId());
        if (r != nullptr) r->CurrentShipID = 5026;
        return r;
    }

    // Empties the bag and sets the gold.
    static void Strip(WarRole& r, int32_t coin) {
        for (int32_t i = 0; i < r.ItemManager->SlotCount(); ++i) r.ItemManager->RemoveItem(i);
        r.MyCurrency->SetCoin(coin);
    }

    RoleWorld world;
    RoomInformation room;
    GameObject* root = nullptr;
    std::vector<std::pair<std::string, int32_t>> messages;
};

}  // namespace naval::testing
