#include "battle/roles/RoleCreation.h"

#include "battle/actions/units/Unit.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "math/Vector3d.h"
#include "platform/engine/GameObject.h"

namespace naval {

int32_t RoleFactory::CreatRole(const RoleCreation& c) {
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    GameObject* go = GameObject::Create(WarRoleMgr::GetCampStr(c.own), registry.GetParentTrans(c.own));
    auto* role = go->AddComponent<WarRole>();
    role->SetPlayerID(c.playerId);
    role->SetProtagonist(c.protagonist);
    go->transform()->SetPosition(Vector3(c.position.x.ToFloat(), 0.0f, c.position.y.ToFloat()));
    if (!role->Init(c.roleId, -1, c.own, c.type, c.nickName, c.position, c.protagonist, c.otherType)) {
        go->SetActive(false);
        Object::Destroy(go);
        return -1;
    }
    registry.AddRole(role);
    go->SetName(WarRoleMgr::GetCampStr(c.own) + std::to_string(role->GetRoleIndex()));
    if (c.protagonist) registry.SetProtagonistIndex(role);
    if (Unit* unit = role->GetUnit()) unit->SetOrientation(c.orientation);
    role->BasePos = c.home.value_or(c.position);
    role->BaseRot = c.orientation;
    return role->GetRoleIndex();
}

int RoleSoldierFactory::CreatSoldier(WarRoleOwn own, int lane, int roleId, int teamIndex, const Vector3d& pos,
                                     const Vector3d& rotation) {
    RoleCreation c;
    c.own = own;
    c.type = WarRoleType::Soldier;
    c.roleId = roleId;
    c.teamIndex = teamIndex;
    c.position = Vector2d(pos.x, pos.z);
    c.orientation = rotation.y;
    const int32_t index = RoleFactory::CreatRole(c);
    if (WarRole* role = WarRoleMgr::GetInstance().GetWarRole(index)) role->marchLineId = lane;
    return index;
}

}  // namespace naval
