/*
 * Turns a position into a grid id and then into the zone registered under it; entering a zone asks
 * MapInfoMgr for the next lane point and stores it on the role.
 */
#include "battle/space/MarchPathMgr.h"

#include "battle/space/IZoneRole.h"
#include "battle/space/MapInfoMgr.h"
#include "platform/engine/Debug.h"

namespace naval {

void MarchPath::EnterMarchPath(IZoneRole* role) {
    if (role == nullptr) return;
    std::string nowId;
    bool bOver = true;
    const Vector2d next =
        MapInfoMgr::GetInstance().GetNextMarchPathPos(role->GetPoint2d(), role->GetOwn(), nowId, bOver);
    // bOver starts true, so the role keeps its old target unless the lookup reports a further
    // point.
    if (bOver) return;
    role->SetMarthNextPos(next);
    role->SetMarthNowID(nowId);
}

void MarchPathMgr::EnterMarchPathFunc(IZoneRole* role) {
    if (role == nullptr) return;
    const int id = MapInfoMgr::GetInstance().GetGridID(role->GetPoint2d());
    MarchPath* zone = id < 0 ? nullptr : GetMarchPathById(id);
    if (zone == nullptr) return;
    zone->EnterMarchPath(role);
}

void MarchPathMgr::ExitMarchPathFunc(IZoneRole* role, Vector2d pOldPos) {
    if (role == nullptr) return;
    // The old position names the zone being left; the role's own position is not read.
    const int id = MapInfoMgr::GetInstance().GetGridID(pOldPos);
    MarchPath* zone = id < 0 ? nullptr : GetMarchPathById(id);
    if (zone == nullptr) return;
    Debug::Log("出路径区域，编号：" + std::to_string(id));
    zone->ExitMarchPath(role);
}

}  // namespace naval
