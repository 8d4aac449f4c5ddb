#include "battle/roles/ai/PlayerAI.h"

#include <algorithm>

#include "battle/actions/units/Unit.h"
#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/common/StateHasher.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"

namespace naval {

namespace {
// The back-to-base skill.
constexpr int32_t kBackBaseSkill = 8000;
}  // namespace

const std::vector<Unit*>& PlayerAI::GetFireTargetList() {
    const Unit* self = SelfUnit();
    if (self != nullptr)
        self->GetFireTargetList(FireTargetList);
    else
        FireTargetList.clear();
    return FireTargetList;
}

void PlayerAI::OnHurt(const BuffCheckInfo* info) {
    if (info != nullptr) NotifyNearTower(info->Attacker);
}

void PlayerAI::NotifyNearTower(Unit* attacker) {
    if (attacker == nullptr || attacker->WarRole() == nullptr || attacker->MainType() != UnitMainType::Hero)
        return;
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (registry == nullptr || m_pWarRole == nullptr) return;
    // Every building of the side, whatever its distance.
    for (const int32_t index : registry->GetArchitectureList()) {
        WarRole* building = registry->GetWarRole(index);
        Unit* unit = building != nullptr ? building->GetUnit() : nullptr;
        if (unit == nullptr || !building->SameOwn(m_pWarRole->m_Own)) continue;
        std::vector<Unit*>& set = unit->TowerTargetSet;
        if (std::find(set.begin(), set.end(), attacker) == set.end()) set.push_back(attacker);
    }
}

void PlayerAI::UseBackBaseSkill() {
    if (m_pWarRole == nullptr) return;
    m_pWarRole->AddStopCmd();
    WarAPI::ReleaseSkill(m_pWarRole, kBackBaseSkill, 0);
    IsUsingBackBaseSkill = true;
}

UnitAI::Status PlayerAI::WaitForBackBase() const {
    return IsInEnemySight() || !IsUsingBackBaseSkill ? Status::Success : Status::Running;
}

void PlayerAI::HashForm(StateHasher& h) const {
    h.Label("PlayerStatus");
    h.Add(static_cast<int32_t>(PlayerStatus));
    h.Label("WaitForGo");
    h.Add(WaitForGo);
}

}  // namespace naval
