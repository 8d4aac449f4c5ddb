/*
 * Init stores the soldier's role index and its destination; Update then finds the role by index
 * each time, so a removed role ends the work quietly instead of leaving a stale pointer.
 */
#include "ui/guide/setpieces/GuideSoldierTargetSetting.h"

#include "battle/actions/units/Unit.h"
#include "battle/roles/PlayerControl.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "foundation/CommonFunc.h"
#include "ui/guide/setpieces/SetPieceRoles.h"

namespace naval {

void GuideSoldierTargetSetting::Init(WarRole* role) {
    if (role == nullptr) return;
    pRole = role->GetRoleIndex();
    const Vector3d& home =
        role->Own() == WarRoleOwn::RedTeam ? WarAPI::Points().SpringPos2 : WarAPI::Points().SpringPos;
    TargetPos2d = Vector2d(home.x, home.z);
}

void GuideSoldierTargetSetting::Update() {
    WarRole* role = SetPieceRoles::Find(pRole);
    if (role == nullptr) return;
    const int now = CommonFunc::GetNowTime();
    if (now - m_fLogicTime <= 1000) return;
    // Stamped before the checks below, so a soldier that fails them waits for the next turn too:
    // after a look at 5000, 6000 is skipped and 6001 runs.
    m_fLogicTime = now;
    const PlayerControl* control = role->GetPlayerControlObj();
    const Unit* unit = role->GetUnit();
    if (role->bChangeDefaultTargetPos || control == nullptr || !control->btargetReached() ||
        unit == nullptr || unit->state == UnitState::Battle)
        return;
    role->AddMoveCmd(TargetPos2d, false);
}

}  // namespace naval
