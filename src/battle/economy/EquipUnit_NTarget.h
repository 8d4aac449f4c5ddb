#pragma once

// The bullet source of the missile and range-attack skills of units 1001 and
// 1004: an item outside every bag that fires one projectile per target with
// the attributes the skill hands it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/actions/units/UnitServices.h"
#include "battle/economy/ItemBase.h"

namespace naval {

class EquipUnit_NTarget final : public ItemBase, public IEquipUnitNTarget {
  public:
    // The source's own set-up beside the bag item's (which it keeps).
    using ItemBase::Init;
    void Init(WarRole* self, int32_t parabolaHeight);

    // ModleID = model, then one bullet per target in list order.
    void Fire(const std::vector<Unit*>& targets, std::string_view model, const AttributeInfo& attrib,
              SkillItem* skill) override;
    // An active bullet of ModleID bound to this source, with the set, the arc and the skill.
    void CreateBullet(Unit* target, const AttributeInfo& attrib, SkillItem* skill);
};

}  // namespace naval
