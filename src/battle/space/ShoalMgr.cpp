#include "battle/space/ShoalMgr.h"

#include "battle/space/IZoneRole.h"
#include "battle/space/MapInfoMgr.h"
#include "platform/engine/Debug.h"

namespace naval {

void Shoal::EnterShoal(IZoneRole* role) {
    Debug::Log("进入浅滩  roleId : " + std::to_string(role->GetRoleIndex()));
}

void Shoal::ExitShoal(IZoneRole* role) {
    Debug::Log("出浅滩  roleId : " + std::to_string(role->GetRoleIndex()));
}

void ShoalMgr::EnterShoalFunc(IZoneRole* role) {
    if (role == nullptr) return;
    const int id = MapInfoMgr::GetInstance().GetGridID(role->GetPoint2d());
    Shoal* shoal = id < 0 ? nullptr : GetShoalById(id);
    if (shoal == nullptr) return;
    Debug::Log("进入浅滩，编号：" + std::to_string(id));
    shoal->EnterShoal(role);
}

void ShoalMgr::ExitShoalFunc(IZoneRole* role, Vector2d pOldPos) {
    if (role == nullptr) return;
    const int id = MapInfoMgr::GetInstance().GetGridID(pOldPos);
    Shoal* shoal = id < 0 ? nullptr : GetShoalById(id);
    if (shoal == nullptr) return;
    Debug::Log("出浅滩，编号：" + std::to_string(id));
    shoal->ExitShoal(role);
}

}  // namespace naval
