/*
 * Runs a monster through three states: Idle where it was set up, Fight once hurt or called, Return
 * when sent home. OnHurt takes the attacker as target and passes it on to camp mates in reach,
 * ReturnBase drops the target and orders the way home, and CheckReturnStatus ends it there.
 * CreatePoint, taken once in Init, is the centre of both the leash and the home test, so Init has
 * to run before either is asked.
 */
#include "battle/roles/ai/MonsterAI.h"

#include "battle/actions/units/Unit.h"
#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/common/StateHasher.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/tables/GlobalConfigTableItem.h"

namespace naval {

namespace {

FInt GlobalValue(GlobalEnum key) {
    // A missing config row counts as zero, so callers need no null test.
    const GlobalConfigTableItem* row = GlobalConfigTableManager::Instance().GetGlobalConfigItem(key);
    return row != nullptr ? row->ConfigValue : FInt::Zero;
}

}  // namespace

void MonsterAI::Init(WarRole* role, std::string_view treeName) {
    UnitAI::Init(role, treeName);
    CreatePoint = m_pWarRole != nullptr ? m_pWarRole->GetPoint2d() : Vector2d::zero();
    MonsterStatus = EMonsterStatus::Idle;
}

// Measured from CreatePoint, where the base class measures to the target. A monster exactly
// ChaseRange away is already outside.
bool MonsterAI::IsTargetInChaseRange(const Unit*) const {
    const Unit* self = SelfUnit();
    return self != nullptr && Vector2d::Distance(self->Position, CreatePoint) < ChaseRange;
}

bool MonsterAI::IsInBase() const {
    const Unit* self = SelfUnit();
    return self != nullptr && Vector2d::Distance(self->Position, CreatePoint) < FInt(2);
}

// Does not look at the current state: a fighting monster within 2 units of home would turn Idle
// too, so this belongs to the way back only.
void MonsterAI::CheckReturnStatus() {
    if (!IsInBase()) return;
    MonsterStatus = EMonsterStatus::Idle;
    if (m_pWarRole != nullptr) m_pWarRole->AddStopCmd();
}

void MonsterAI::OnHurt(const BuffCheckInfo* info) {
    // A hurt without an attacker (a regeneration gone below zero) gives nobody to fight.
    if (MonsterStatus != EMonsterStatus::Idle || info == nullptr || info->Attacker == nullptr) return;
    SetForceTarget(info->Attacker);
    NotifyNearMonster(info->Attacker);
}

void MonsterAI::SetForceTarget(Unit* target) {
    UnitAI::SetForceTarget(target);
    MonsterStatus = EMonsterStatus::Fight;
}

void MonsterAI::NotifyNearMonster(Unit* attacker) {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (registry == nullptr || m_pWarRole == nullptr) return;
    // By index: a neighbour's agent may change the lists it walks.
    const std::vector<int32_t>& roles = registry->GetRoleList();
    for (size_t i = 0; i < roles.size(); ++i) {
        WarRole* role = registry->GetWarRole(roles[i]);
        if (role == nullptr || role->GetUnit() == nullptr || role->GetUnitAI() == nullptr) continue;
        if (role->GetUnit()->State() == UnitState::Dead || !role->SameOwn(m_pWarRole->m_Own)) continue;
        auto* ai = dynamic_cast<UnitAI*>(role->GetUnitAI());
        if (ai == nullptr || ai->HasTarget()) continue;
        // The target is set directly and not through OnHurt, so a called neighbour does not call
        // others in turn.
        if (IsTeamMemberInAssistRange(role->GetUnit())) ai->SetForceTarget(attacker);
    }
}

void MonsterAI::OnTarget() {
    if (Unit* self = SelfUnit()) self->WeaponOpenOnWild = true;
}

void MonsterAI::ReturnBase() {
    curAimTarget = nullptr;
    AimTargetList.clear();
    if (m_pWarRole != nullptr) {
        WarAPI::ReplyAttributePercent(m_pWarRole, AttributeTarget::HP,
                                      GlobalValue(GlobalEnum::IntervalForMonsterRunAway),
                                      GlobalValue(GlobalEnum::ReplyPercentForMonsterRunAway), 0);
        m_pWarRole->AddMoveCmd(CreatePoint, false);
    }
    // Takes back what OnTarget switched on. From here on OnHurt ignores hits until the state is
    // Idle again.
    if (Unit* self = SelfUnit()) self->WeaponOpenOnWild = false;
    MonsterStatus = EMonsterStatus::Return;
}

void MonsterAI::HashForm(StateHasher& h) const {
    // One walk for the dump and, untapped, mixed in registers.
    StateHasher::OneWalk(h, [this](auto& s) {
        s.Label("MonsterStatus");
        s.Add(static_cast<int32_t>(MonsterStatus));
        s.Label("CreatePoint");
        s.Add(CreatePoint);
    });
}

}  // namespace naval
