#include "battle/actions/units/IUnitRole.h"

#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/Unit.h"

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

void IUnitRole::SetForceTarget(const std::vector<Unit*>& targets) {
    if (RoleType() == WarRoleType::Hero) {
        if (Unit* unit = GetUnit()) unit->ForceTargetList = targets;
        return;
    }
    if (!targets.empty()) SetAIForceTarget(targets.front());
}

}  // namespace naval
