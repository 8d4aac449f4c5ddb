/*
 * Keeps a hero's identity beside the undo list of its handlers, so that removal runs only against
 * the same hero, unit and module.
 */
#include "ui/battle/skills/HeroLinks.h"

#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"

namespace naval {

void HeroLinks::Bind(WarRole* role) {
    Release();
    role_ = role;
    index_ = role != nullptr ? role->GetRoleIndex() : -1;
    unit_ = role != nullptr ? role->GetUnit() : nullptr;
    skill_ = role != nullptr ? role->Skill() : nullptr;
}

bool HeroLinks::Alive() const {
    if (role_ == nullptr) return false;
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    // The pointer is compared with the registry's entry before it is dereferenced, so a role the
    // registry no longer holds is not touched.
    return registry != nullptr && registry->GetWarRole(index_) == role_ && role_->GetUnit() == unit_ &&
           role_->Skill() == skill_;
}

void HeroLinks::Release() {
    if (Alive())
        for (auto& undo : undo_) undo();
    undo_.clear();
    role_ = nullptr;
    unit_ = nullptr;
    skill_ = nullptr;
    index_ = -1;
}

}  // namespace naval
