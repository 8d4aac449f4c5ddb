#pragma once

// The role test battle with the battle's AI start-up in it: roles made here get
// the agent of their kind, the tests say what each side sees, and trees can be
// registered before the roles that load them are made.
//
//   naval::testing::AIWorld w;
//   w.Register("SoldierBT2", [] { return std::make_unique<MyNode>(); });
//   WarRole* s = w.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(1), FInt(0)});
//   w.Sees(WarRoleOwn::RedTeam, {enemy->GetRoleIndex()});
//   auto* ai = w.AI<SoldierAI>(s);
//
// Header-only, for the AI tests.

#include <array>
#include <string>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/roles/ai/GameAICommon.h"
#include "battle/roles/ai/UnitAI.h"
#include "battle/roles/testing/RoleWorld.h"
#include "battle/space/BattleMapSetUp.h"
#include "battle/space/BodyBehaviour.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/engine/GameObject.h"

namespace naval::testing {

class AIWorld {
  public:
    explicit AIWorld(int32_t seed = 7) : world(seed) {
        GameObject* host = GameObject::Create("GameAICommon");
        common = host->AddComponent<GameAICommon>();
        world.services->SetVisionList(
            [this](WarRoleOwn own) -> const std::vector<int32_t>& { return seen[Slot(own)]; });
        world.services->SetSightTeamList(
            [this](WarRoleOwn seeing, WarRoleOwn seenOwn) -> const std::vector<int32_t>& {
                return sight[Slot(seeing)][Slot(seenOwn)];
            });
    }
    ~AIWorld() {
        // The roles go first: their agents leave the battle's lists.
        WarRoleMgr::GetInstance().ClearAllRoleMap();
        if (common != nullptr) Object::DestroyImmediate(common);
        if (mapLoaded_) {
            ReleaseBattleMap();
            ClearBattleMap();
        }
        Global::CombatTime = 0;
    }
    // The grid, walls and lanes of a map, for moves and cell types.
    bool LoadMap(const std::string& name = "SeaMap") {
        mapLoaded_ = InitBattleMap(name, nullptr);
        return mapLoaded_;
    }
    AIWorld(const AIWorld&) = delete;
    AIWorld& operator=(const AIWorld&) = delete;

    void Register(const std::string& name, bt::TreeBuilder build) {
        common->Workspace().Register(name, build);
    }

    WarRole* Create(int32_t roleId, WarRoleOwn own, WarRoleType type, Vector2d at = {}, int32_t playerId = -1,
                    bool protagonist = false, WarRoleOtherType other = WarRoleOtherType::OtherType_Ordinary) {
        WarRole* r = world.Create(roleId, own, type, at, playerId, protagonist, other);
        if (r != nullptr) Place(r, at);
        return r;
    }

    template <class T = UnitAI>
    static T* AI(const WarRole* role) {
        return role != nullptr ? dynamic_cast<T*>(role->GetUnitAI()) : nullptr;
    }

    // The body and the unit's recorded position together (the unit copies the body each step).
    static void Place(WarRole* role, Vector2d at) {
        role->SetPoint2d(at);
        if (Unit* u = role->GetUnit()) u->Position = at;
    }
    static void SetRange(WarRole* role, FInt maxAttackRange) {
        role->ItemManager->MaxAttackRange = maxAttackRange;
    }
    // Whole hit points, current and maximum, written into the role's live layers.
    static void SetHp(WarRole* role, FInt current, FInt max) {
        const_cast<AttributeInfo*>(role->Attrib()->Layer(AttribType::Max))->FinalValue().Set(0, max);
        role->Attrib()->SetCurrent(0, current);
    }

    // What side `own` sees of the others, in order.
    void Sees(WarRoleOwn own, std::vector<int32_t> indices) { seen[Slot(own)] = std::move(indices); }
    void SeesOf(WarRoleOwn seeing, WarRoleOwn seenOwn, std::vector<int32_t> indices) {
        sight[Slot(seeing)][Slot(seenOwn)] = std::move(indices);
    }

    static size_t Slot(WarRoleOwn own) { return static_cast<size_t>(own) < 3 ? static_cast<size_t>(own) : 2; }

    RoleWorld world;
    GameAICommon* common = nullptr;
    std::array<std::vector<int32_t>, 3> seen;
    std::array<std::array<std::vector<int32_t>, 3>, 3> sight;

  private:
    bool mapLoaded_ = false;
};

}  // namespace naval::testing
