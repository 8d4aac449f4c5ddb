/*
 * Turns a unit into a role index plus serial and back: Of gives the all-zero handle when either
 * part is missing, and Get answers null for that without asking the role registry.
 */
#include "battle/actions/units/UnitHandle.h"

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"

namespace naval {

UnitHandle UnitHandle::Of(const Unit* unit) {
    if (unit == nullptr || unit->WarRole() == nullptr || unit->Serial() == 0) return {};
    return {unit->WarRole()->GetRoleIndex(), unit->Serial()};
}

Unit* UnitHandle::Get() const {
    if (serial == 0) return nullptr;
    IUnitRole* role = UnitServices::Current().GetWarRole(roleIndex);
    Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
    return unit != nullptr && unit->Serial() == serial ? unit : nullptr;
}

}  // namespace naval
