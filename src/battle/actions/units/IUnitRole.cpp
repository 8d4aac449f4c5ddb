#include "battle/actions/units/IUnitRole.h"

#include "battle/actions/skills/SkillModule.h"

namespace naval {

bool IUnitRole::HasSkill(int32_t id) const {
    const SkillModule* skills = Skill();
    return skills != nullptr && skills->GetSkillItem(id) != nullptr;
}

}  // namespace naval
