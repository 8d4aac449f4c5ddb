/*
 * Finds the transfer point under a role through the map grid and logs that the role entered or
 * left it. Entering and leaving differ in the position they look up; nothing about the role's stay
 * is stored.
 */
#include "battle/space/TransferPointMgr.h"

#include "battle/space/IZoneRole.h"
#include "battle/space/MapInfoMgr.h"
#include "platform/engine/Debug.h"
#include "platform/engine/LogLine.h"

namespace naval {

void TransferPoint::EnterTransferPoint(IZoneRole* role) {
    Debug::Log(LogLine() << "进入传送点 roleId : " << role->GetRoleIndex());
}

void TransferPoint::ExitTransferPoint(IZoneRole* role) {
    Debug::Log(LogLine() << "出传送点  roleId : " << role->GetRoleIndex());
}

void TransferPointMgr::EnterTransferPointFunc(IZoneRole* role) {
    if (role == nullptr) return;
    const int id = MapInfoMgr::GetInstance().GetGridID(role->GetPoint2d());
    // A negative grid id names no cell, and a cell without a transfer point gives null; both end
    // quietly.
    TransferPoint* zone = id < 0 ? nullptr : GetTransferPointById(id);
    if (zone == nullptr) return;
    Debug::Log(LogLine() << "进入传送点，编号：" << id);
    zone->EnterTransferPoint(role);
}

// Takes the position before the move, because the role's current point may already lie outside the
// point it left.
void TransferPointMgr::ExitTransferPointFunc(IZoneRole* role, Vector2d pOldPos) {
    if (role == nullptr) return;
    const int id = MapInfoMgr::GetInstance().GetGridID(pOldPos);
    TransferPoint* zone = id < 0 ? nullptr : GetTransferPointById(id);
    if (zone == nullptr) return;
    Debug::Log(LogLine() << "出传送点，编号：" << id);
    zone->ExitTransferPoint(role);
}

}  // namespace naval
