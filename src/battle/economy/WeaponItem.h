#pragma once

// A weapon of a bag: the item whose fire set gives its range. The firing
// itself (target choice, rhythm, projectiles) is the weapon system's and
// plugs into FixedUpdateFunction; the bag reads only the range.

#include "battle/economy/ItemBase.h"

namespace naval {

class WeaponItem : public ItemBase {
  public:
    void Init(WarRole* self, const ItemBaseConfig& config) override;

    // World units: the table range (final ViewRadius of the fire set) over 75.
    FInt AttackRange = FInt::Zero;
};

}  // namespace naval
