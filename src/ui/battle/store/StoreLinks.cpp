/*
 * Collects an undo function for each added handler and runs them together, provided the role and
 * unit they belong to are still there.
 */
#include "ui/battle/store/StoreLinks.h"

#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"

namespace naval {

void StoreLinks::Bind(WarRole* role, Unit* unit) {
    Release();
    role_ = role;
    index_ = role != nullptr ? role->GetRoleIndex() : -1;
    unit_ = unit;
}

bool StoreLinks::Alive() const {
    if (role_ == nullptr) return false;
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    // The stored pointer is only compared here; it is followed afterwards, once the registry has
    // confirmed it.
    if (registry == nullptr || registry->GetWarRole(index_) != role_) return false;
    return unit_ == nullptr || role_->GetUnit() == unit_;
}

void StoreLinks::Release() {
    if (Alive())
        for (auto& undo : undo_) undo();
    undo_.clear();
    role_ = nullptr;
    unit_ = nullptr;
    index_ = -1;
}

}  // namespace naval
