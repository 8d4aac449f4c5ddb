/*
 * Grades how near the local player is to an enemy building and passes the grade to the view's hook
 * when it changes.
 */
#include "battle/roles/ai/TowerAI.h"

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"

namespace naval {

TowerAI::BuildingTipHook& TowerAI::Hook() {
    // Built on first use, so a hook can be installed at any point of the start-up.
    static BuildingTipHook hook;
    return hook;
}

void TowerAI::SetBuildingTipHook(BuildingTipHook hook) {
    Hook() = std::move(hook);
}

void TowerAI::RangeAlert() {
    if (m_pWarRole == nullptr || m_pWarRole->GetUnit() == nullptr) return;
    if (m_pWarRole->m_otherType != WarRoleOtherType::OtherType_Ordinary) return;
    const WarRole* player = WarAPI::GetProtagonist();
    const Unit* pu = player != nullptr ? player->GetUnit() : nullptr;
    if (pu == nullptr || !pu->CanHurt() || player->SameOwn(m_pWarRole->m_Own)) return;
    const FInt s = Vector2d::DistanceSquared(player->GetPoint2d(), m_pWarRole->GetPoint2d());
    const BuildingTipType tip = getAlertStatus(s, *player);
    // The tip starts as Out, so a player who has not yet come near causes no call.
    if (tip == buildingTipType) return;
    buildingTipType = tip;
    if (Hook()) Hook()(*m_pWarRole, tip, MaxAttackRange());
}

BuildingTipType TowerAI::getAlertStatus(FInt s, const WarRole& player) const {
    // Both limits are squared because s is. With a range of 10 and a band of 4, s above 196 is Out
    // and above 100 is Warning; 100 itself is already inside.
    const FInt m = MaxAttackRange();
    if (s > getSqr(m + extendRange)) return BuildingTipType::Out;
    if (s > getSqr(m)) return BuildingTipType::Warning;
    const Unit* self = SelfUnit();
    const Unit* last = self != nullptr ? self->LastFireTarget : nullptr;
    if (last != nullptr && last->WarRole() != nullptr && last->WarRole() == &player)
        return BuildingTipType::Attacked;
    return BuildingTipType::Enter;
}

}  // namespace naval
