/*
 * Turns one guide row into a group of soldiers and returns their role indices. The row is checked
 * first, then each soldier is created in a loop that carries the position forward. Red and neutral
 * soldiers also get a first move order and a GuideSoldierTargetSetting component, which repeats
 * that order later.
 */
#include "ui/guide/setpieces/GuideCreatSoldie.h"

#include "battle/actions/units/Unit.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "foundation/tables/FormationTableItem.h"
#include "foundation/tables/NoviceGuideItem.h"
#include "platform/engine/GameObject.h"
#include "ui/guide/setpieces/GuideSoldierTargetSetting.h"
#include "ui/guide/setpieces/SetPieceMap.h"
#include "ui/guide/setpieces/SetPieceRoles.h"

namespace naval {

std::vector<int32_t> GuideCreatSoldie::CreatSoldie(const NoviceGuideItem* row) {
    std::vector<int32_t> made;
    if (row == nullptr) return made;
    const int point = row->GetParam<int>(1).value_or(-1);
    if (point < 0 || point > 2) return made;
    const int count = row->GetParam<int>(2).value_or(-1);
    const int unitId = row->GetParam<int>(3).value_or(-1);
    const int camp = row->GetParam<int>(4).value_or(-1);
    const int formationId = row->GetParam<int>(5).value_or(-1);
    // The camp is cast to WarRoleOwn below, so it must be within 0 to 2. Unit and formation ids
    // are not checked here: an unset one goes on as -1.
    if (count < 1 || camp < 0 || camp > 2) return made;
    const auto own = static_cast<WarRoleOwn>(camp);
    const Vector3d base = CreatPos[static_cast<std::size_t>(point)] + SetPieceMap::CentreD();
    const FormationTableItem* formation = FormationTableMgr::Instance().GetItem(formationId);
    // Running position, never reset to base. With every slot offset 2 along x, soldiers from point
    // 0 stand at x -60, -58 and -56 plus the centre. Without a formation all stand on base.
    Vector3d pos = base;
    for (int n = 1; n <= count; ++n) {
        // Each soldier stands its slot's offset from the one before: the tutorial's formation is a
        // column of equal steps, which from one point would put every soldier after the first on one spot.
        if (formation != nullptr) pos = pos + formation->GetPos(n);
        const int32_t index = WarAPI::CreatRole(own, WarRoleType::Soldier, unitId, -1, pos,
                                                CreatRotation[static_cast<std::size_t>(point)], "", -1, false,
                                                WarRoleOtherType::OtherType_Ordinary);
        // A failed creation leaves its gap in the column, and the result is shorter than count.
        if (index < 0) continue;
        made.push_back(index);
        WarRole* role = SetPieceRoles::Find(index);
        // Blue soldiers are already in the result but get no order.
        if (role == nullptr || own == WarRoleOwn::BlueTeam || role->GetUnit() == nullptr ||
            role->GetUnit()->state == UnitState::Dead)
            continue;
        const Vector3d& home =
            own == WarRoleOwn::RedTeam ? WarAPI::Points().SpringPos2 : WarAPI::Points().SpringPos;
        role->AddMoveCmd(Vector2d(home.x, home.z), false);
        if (GameObject* go = role->RoleObject()) {
            // A keeper already on the object is reused, as a second one would repeat the orders.
            auto* keeper = go->GetComponent<GuideSoldierTargetSetting>();
            if (keeper == nullptr) keeper = go->AddComponent<GuideSoldierTargetSetting>();
            keeper->Init(role);
        }
    }
    return made;
}

}  // namespace naval
