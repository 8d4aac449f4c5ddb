/*
 * Builds the level table and pays experience for a kill. AddExpToTeamPlayer walks the killer's
 * team list, gets each member's amount from CurrentTargetExpValue and passes it to that member's
 * MyExp.
 */
#include "battle/economy/ExpManager.h"

#include "battle/actions/units/Unit.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/EconomyTeams.h"
#include "battle/economy/MyExpClass.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/tables/RoleExpConfig.h"

namespace naval {

void ExpManager::Init() {
    // Cleared first, so a repeated Init does not append the rows twice and double MaxLevel.
    MaxExpList.clear();
    for (const RoleExpConfig& row : RoleExpConfigManager::Instance().GetAllItem()) MaxExpList.push_back(row.MaxExp);
    MaxLevel = static_cast<int32_t>(MaxExpList.size());
}

void ExpManager::OnDestroy() {
    MaxExpList.clear();
    SceneInstance::OnDestroy();
}

int32_t ExpManager::CurrentTargetExpValue(const WarRole* role, const WarRole* target, bool iskiller, bool assist) {
    const Unit* unit = target != nullptr ? target->GetUnit() : nullptr;
    if (unit == nullptr) return 0;
    const int32_t quality = unit->Quality();
    const bool share = iskiller || assist;
    switch (unit->MainType()) {
        case UnitMainType::Hero: {
            if (!share) return 20;
            const int32_t targetLevel = target->MyExp ? target->MyExp->Level : 1;
            const int32_t ownLevel = role != nullptr && role->MyExp ? role->MyExp->Level : 1;
            // A level 3 killer of a level 5 hero gets (5 - 3) * 10 + 30 = 50; equal levels give
            // 30.
            return (targetLevel - ownLevel) * 10 + 30;
        }
        case UnitMainType::Soldier:
            return quality + 5;
        case UnitMainType::Wild:
            // At quality 2 the killer gets 9 and a teammate 0, whereas a soldier of that quality
            // gives everyone 7.
            return share ? 2 * quality + 5 : 0;
        default:
            return 0;
    }
}

void ExpManager::AddExpToTeamPlayer(WarRole* killer, WarRole* target) {
    if (killer == nullptr || target == nullptr) return;
    const std::vector<TeaMemberInfo>* team = TeamListOf(killer);
    if (team == nullptr) return;
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    // Distance and life do not matter: dead members receive too.
    for (const TeaMemberInfo& member : *team) {
        // Assist is always false here, so for a hero's death each teammate gets the flat 20.
        const int32_t amount = CurrentTargetExpValue(killer, target, member.PlayerId == killer->PlayerID(), false);
        WarRole* receiver = registry.GetRole(member.PlayerId);
        if (receiver != nullptr && receiver->MyExp) receiver->MyExp->AddExp(amount);
    }
}

void ExpManager::Hash(StateHasher& h) const {
    h.Label("MaxLevel");
    h.Add(MaxLevel);
    for (int32_t v : MaxExpList) h.Add(v);
}

}  // namespace naval
