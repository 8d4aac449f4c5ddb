/*
 * Creates a battle role from one RoleCreation: it takes a prepared object or builds a new one,
 * places it, initialises the role on it, and then registers it and fills in ship, home point and
 * fog revealer. Soldiers go through the same path and get their lane afterwards. The result is the
 * role's index, or -1 when Init fails.
 */
#include "battle/roles/RoleCreation.h"

#include "battle/actions/units/Unit.h"
#include "battle/roles/IBattleEconomy.h"
#include "battle/roles/IRoleView.h"
#include "battle/roles/LoadingAdvanceObjMgr.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/FSTransform2D.h"
#include "math/Vector3d.h"
#include "platform/engine/GameObject.h"

namespace naval {

int32_t RoleFactory::CreatRole(const RoleCreation& c) {
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    WarRole* role = LoadingAdvanceObjMgr::GetInstance().OnAdvanceWarRole(c.roleId);
    GameObject* go = nullptr;
    const bool prepared = role != nullptr;
    if (role != nullptr) {
        go = role->gameObject();
        go->transform()->SetParent(registry.GetParentTrans(c.own), true);
    } else {
        go = GameObject::Create(WarRoleMgr::GetCampStr(c.own), registry.GetParentTrans(c.own));
        // The role and its body's four parts, with room for a few more, in one list.
        go->ReserveComponents(8);
        role = go->AddComponent<WarRole>();
    }
    role->SetPlayerID(c.playerId);
    role->SetProtagonist(c.protagonist);
    // The map is flat: its y becomes the engine's z and the height the engine's y, so position
    // (40, 30) at height 2 stands at (40, 2, 30).
    go->transform()->SetPosition(Vector3(c.position.x.ToFloat(), c.height.ToFloat(), c.position.y.ToFloat()));
    go->transform()->SetRotation(Quaternion::identity());
    // A prepared object keeps the fixed-point pose of its last role (parked far off at its death),
    // which its next body would start from: it takes the new pose, as a new object does at its start.
    if (FSTransform2D* pose = prepared ? go->GetComponent<FSTransform2D>() : nullptr) {
        pose->TakePoseFromEngine();
        // Exactly, not through the engine's floats.
        pose->SetPosition(c.position);
    }
    role->offsetY = c.height.ToFloat();
    // A failed Init ends before registration, so the registry never holds the half-made role. A
    // prepared object is destroyed here too and does not return to its pool.
    if (!role->Init(c.roleId, -1, c.own, c.type, c.nickName, c.position, c.protagonist, c.otherType)) {
        go->SetActive(false);
        Object::Destroy(go);
        return -1;
    }
    registry.AddRole(role);
    go->SetName(WarRoleMgr::GetCampStr(c.own) + std::to_string(role->GetRoleIndex()));
    IBattleEconomy& economy = IBattleEconomy::Current();
    if (const std::optional<int32_t> ship = economy.ShipItemOf(c.roleId)) role->CurrentShipID = *ship;
    if (c.protagonist) {
        // A later protagonist replaces this one, as there is a single slot.
        WarAPI::Protagonist = role;
        registry.SetProtagonistIndex(role);
        economy.SetSchemeID(*role, c.roleId, 1);
    }
    if (Unit* unit = role->GetUnit()) unit->SetOrientation(c.orientation);
    if (c.home) {
        role->BasePos = *c.home;
    } else {
        const RoomPoints& points = WarAPI::Points();
        // Without a home of its own, a role gets its side's spring point: SpringPos for the red
        // team, SpringPos2 for every other side. Only x and z count, as the base is a point on the
        // map.
        const Vector3d& spring = c.own == WarRoleOwn::RedTeam ? points.SpringPos : points.SpringPos2;
        role->BasePos = Vector2d(spring.x, spring.z);
    }
    role->BaseRot = c.orientation;
    IRoleView::Current().InitFOWRevealer(*role);
    return role->GetRoleIndex();
}

// Unpacks engine-style vectors: x and z give the map position, y the height, and the rotation's y
// the heading. Fields not set here, such as home and protagonist, keep RoleCreation's defaults.
int RoleSoldierFactory::CreatSoldier(WarRoleOwn own, int lane, int roleId, int teamIndex, const Vector3d& pos,
                                     const Vector3d& rotation) {
    RoleCreation c;
    c.own = own;
    c.type = WarRoleType::Soldier;
    c.roleId = roleId;
    c.teamIndex = teamIndex;
    c.position = Vector2d(pos.x, pos.z);
    c.height = pos.y;
    c.orientation = rotation.y;
    const int32_t index = RoleFactory::CreatRole(c);
    // The lane is set once CreatRole has returned, so Init and the fog set-up run without it. If
    // no role is found under the index, the lane is skipped and the index, -1 on failure, still
    // goes back to the caller.
    if (WarRole* role = WarRoleMgr::GetInstance().GetWarRole(index)) role->marchLineId = lane;
    return index;
}

}  // namespace naval
