/*
 * Turns a position into a map grid id, looks up the shoal registered under that id and logs the
 * crossing. Entering reads the role's current point, while leaving relies on the old position
 * handed in by the caller. A null role or a position without a shoal is passed over silently.
 */
#include "battle/space/ShoalMgr.h"

#include "battle/space/IZoneRole.h"
#include "battle/space/MapInfoMgr.h"
#include "platform/engine/Debug.h"
#include "platform/engine/LogLine.h"

namespace naval {

void Shoal::EnterShoal(IZoneRole* role) {
    Debug::Log(LogLine() << "进入浅滩  roleId : " << role->GetRoleIndex());
}

void Shoal::ExitShoal(IZoneRole* role) {
    Debug::Log(LogLine() << "出浅滩  roleId : " << role->GetRoleIndex());
}

void ShoalMgr::EnterShoalFunc(IZoneRole* role) {
    if (role == nullptr) return;
    const int id = MapInfoMgr::GetInstance().GetGridID(role->GetPoint2d());
    // A negative id counts as no grid and never reaches the lookup.
    Shoal* shoal = id < 0 ? nullptr : GetShoalById(id);
    if (shoal == nullptr) return;
    Debug::Log(LogLine() << "进入浅滩，编号：" << id);
    shoal->EnterShoal(role);
}

void ShoalMgr::ExitShoalFunc(IZoneRole* role, Vector2d pOldPos) {
    if (role == nullptr) return;
    const int id = MapInfoMgr::GetInstance().GetGridID(pOldPos);
    Shoal* shoal = id < 0 ? nullptr : GetShoalById(id);
    if (shoal == nullptr) return;
    Debug::Log(LogLine() << "出浅滩，编号：" << id);
    shoal->ExitShoal(role);
}

}  // namespace naval
