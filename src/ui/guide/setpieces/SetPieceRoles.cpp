/*
 * Each lookup asks the current role registry anew and keeps no pointer between calls; without a
 * registry it gives null.
 */
#include "ui/guide/setpieces/SetPieceRoles.h"

#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"

namespace naval {

WarRole* SetPieceRoles::Find(int32_t index) {
    WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    // Index 0 means no role, so it never reaches the registry.
    return roles != nullptr && index > 0 ? roles->GetWarRole(index) : nullptr;
}

WarRole* SetPieceRoles::Protagonist() {
    WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    return roles != nullptr ? roles->GetSelf() : nullptr;
}

WarRole* SetPieceRoles::FirstBlueHero() {
    WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    if (roles == nullptr) return nullptr;
    // An index that finds no role is skipped, not taken as the end.
    for (int32_t index : roles->GetBlueRoleList())
        if (WarRole* r = roles->GetWarRole(index); r != nullptr && r->RoleType() == WarRoleType::Hero)
            return r;
    return nullptr;
}

}  // namespace naval
