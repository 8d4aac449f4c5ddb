/*
 * Remembers, per minimap element id, the unit id and the registry index of its role, and derives
 * the icon type and portrait name from them. Unit data comes from the tables by unit id, while
 * camp and other type are read from the live role at each call. Add and AddRole must come before
 * GetIconTyoe for the same id, or it finds no unit and answers Empty.
 */
#include "battle/view/minimap/MiniMapRoleTypeMgr.h"

#include <memory>

#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/minimap/MiniMapController.h"
#include "battle/view/minimap/MiniMapMessageDispatcher.h"
#include "foundation/tables/ModelTableItem.h"
#include "foundation/tables/UnitBase.h"

namespace naval {

namespace {

std::unique_ptr<MiniMapRoleTypeMgr> g_instance;

using T = MiniMapElementIconType;

}  // namespace

MiniMapRoleTypeMgr& MiniMapRoleTypeMgr::GetInstance() {
    // Created on first request and again after Clear, then empty. Clear ends the life of
    // references returned earlier, so they must not be kept across it.
    if (!g_instance) g_instance = std::make_unique<MiniMapRoleTypeMgr>();
    return *g_instance;
}

MiniMapRoleTypeMgr* MiniMapRoleTypeMgr::CurrentInstance() {
    return g_instance.get();
}

void MiniMapRoleTypeMgr::Clear() {
    g_instance.reset();
}

void MiniMapRoleTypeMgr::Add(int32_t id, int32_t unitId) {
    // The first unit id stays when the id is already present; ChangeRoleId is the way to replace
    // it.
    m_RoleTypDic.try_emplace(id, unitId);
}

void MiniMapRoleTypeMgr::AddRole(int32_t id, const WarRole* role) {
    // Stores the index, not the pointer, so that RoleOf asks the registry afresh each time.
    if (role != nullptr) m_RoleDic.try_emplace(id, role->GetRoleIndex());
}

const WarRole* MiniMapRoleTypeMgr::RoleOf(int32_t id) const {
    const auto it = m_RoleDic.find(id);
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    return it == m_RoleDic.end() || registry == nullptr ? nullptr : registry->GetWarRole(it->second);
}

int32_t MiniMapRoleTypeMgr::GetRoleSubType(int32_t id) const {
    const auto it = m_RoleTypDic.find(id);
    if (it == m_RoleTypDic.end()) return 0;
    const UnitBase* row = UnitBaseManager::Instance().GetItem(it->second);
    return row != nullptr ? row->Type : 0;
}

int32_t MiniMapRoleTypeMgr::GetRoleOtherType(int32_t id) const {
    const WarRole* role = RoleOf(id);
    // A missing role gives 0, the same as a real other type of 0, so a unit of type 4 then gets a
    // tower icon.
    return role != nullptr ? static_cast<int32_t>(role->m_otherType) : 0;
}

WarRoleOwn MiniMapRoleTypeMgr::GetRoleOwn(int32_t id) const {
    const WarRole* role = RoleOf(id);
    return role != nullptr ? role->m_Own : WarRoleOwn::Neutral;
}

int32_t MiniMapRoleTypeMgr::GetRoleIndex(int32_t id) const {
    const WarRole* role = RoleOf(id);
    return role != nullptr ? role->GetRoleIndex() : -1;
}

MiniMapElementIconType MiniMapRoleTypeMgr::GetIconTyoe(int32_t id, bool isSame) const {
    if (id < 0) return T::Empty;
    // An unknown id or unit row yields 0 and ends in the default, Empty. For type 4 with other
    // type 1, isSame decides before the camp does: a neutral role gets the neutral icon only when
    // isSame is false.
    switch (GetRoleSubType(id)) {
        case 1:
        case 2:
            return isSame ? T::Owner_Hero : T::Enemy_Hero;
        case 3:
            return T::Neutral_Monster;
        case 4:
            switch (GetRoleOtherType(id)) {
                case 0:
                    return isSame ? T::Owner_Tower : T::Enemy_Tower;
                case 1:
                    if (isSame) return T::owner_OccupyPointTower;
                    return GetRoleOwn(id) == WarRoleOwn::Neutral ? T::Neutral_OccupyPointTower
                                                                 : T::Enemy_OccupyPointTower;
                default:
                    return T::Empty;
            }
        case 5:
            return isSame ? T::Owner_Barracks : T::Enemy_Barracks;
        case 6:
            return isSame ? T::Owner_ZhuCheng : T::Enemy_ZhuCheng;
        case 7:
            return isSame ? T::Owner_Soldier : T::Enemy_Soldier;
        case 8:
            return T::Neutral_Fountain;
        default:
            return T::Empty;
    }
}

std::string MiniMapRoleTypeMgr::GetRoleIconImagName(int32_t id) const {
    const auto it = m_RoleTypDic.find(id);
    if (it == m_RoleTypDic.end()) return {};
    const ModelTableItem* row = ModelTableMgr::Instance().GetItem(it->second);
    return row != nullptr ? row->Model_IconName : std::string();
}

void MiniMapRoleTypeMgr::ChangeRoleId(int32_t id, int32_t unitId) {
    // Written before the post: observers run inside it, and one that asks for the portrait must
    // already find the new unit. The icon type sent is the controller's current one, and the role
    // index stays.
    m_RoleTypDic[id] = unitId;
    const MiniMapController* controller = MiniMapController::Current();
    if (controller != nullptr && controller->Knows(id))
        MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Update, id,
                                                     controller->TypeOf(id));
}

}  // namespace naval
