/*
 * Routes each new skill object to the manager of whichever battle is installed at the moment of
 * the call. Nothing is cached, so installing other services redirects the next object.
 */
#include "battle/actions/skills/objects/SkillObjectHooks.h"

#include "battle/actions/skills/objects/FrostArea.h"
#include "battle/actions/skills/objects/Mine.h"
#include "battle/actions/skills/objects/ProtuctManager.h"
#include "battle/actions/units/UnitServices.h"

namespace naval {

ProtuctManager& CurrentProtucts() {
    return UnitServices::Current().Protucts();
}

Mine* CreateMine(Unit* owner, const TransformData& data, int32_t skillId, std::string_view buffIds,
                 int32_t name) {
    // The reference guarantees a non-null address, so Create's refusal for a missing landing point
    // cannot occur through this route.
    return Mine::Create(CurrentProtucts(), owner, &data, skillId, buffIds, name);
}

FrostPath* CreateFrostPath(Unit* owner, const TransformData& data, int32_t skillId) {
    return FrostPath::Create(CurrentProtucts(), owner, &data, skillId);
}

FrostField* CreateFrostField(Unit* owner, const TransformData& data, int32_t skillId) {
    return FrostField::Create(CurrentProtucts(), owner, &data, skillId);
}

}  // namespace naval
