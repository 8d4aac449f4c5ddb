/*
 * Default role behaviour built on the accessors a concrete role supplies: skill and attribute
 * calls fetch their module each time and do nothing when it is null, while forced targets go to
 * the hero's unit list or to the AI.
 */
#include "battle/actions/units/IUnitRole.h"

#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeModule.h"

namespace naval {

bool IUnitRole::HasSkill(int32_t id) const {
    const SkillModule* skills = Skill();
    return skills != nullptr && skills->GetSkillItem(id) != nullptr;
}

void IUnitRole::StopSkill(int32_t id) {
    if (SkillModule* skills = Skill()) {
        skills->StopSkill(id);
        skills->RefreshSkill();
    }
}

void IUnitRole::BanSkill() {
    if (SkillModule* skills = Skill()) skills->BanSkill();
}

void IUnitRole::RefreshAttrib(AttribRefreshType type) {
    if (AttributeModule* attrib = Attrib()) attrib->Refresh(type);
}

void IUnitRole::RefreshSkill() {
    if (SkillModule* skills = Skill()) skills->RefreshSkill();
}

void IUnitRole::SetForceTarget(Unit* target) {
    Unit* unit = GetUnit();
    // Without a unit this overload does nothing for any role; the list overload still reaches the
    // AI of a non-hero.
    if (unit == nullptr) return;
    if (RoleType() == WarRoleType::Hero) {
        unit->ForceTargetList.clear();
        if (target != nullptr) unit->ForceTargetList.push_back(target);
        return;
    }
    // Null empties a hero's list above, but is not passed on to another role's AI.
    if (target != nullptr) SetAIForceTarget(target);
}

void IUnitRole::SetForceTarget(const std::vector<Unit*>& targets) {
    if (RoleType() == WarRoleType::Hero) {
        if (Unit* unit = GetUnit()) unit->ForceTargetList = targets;
        return;
    }
    if (!targets.empty()) SetAIForceTarget(targets.front());
}

}  // namespace naval
