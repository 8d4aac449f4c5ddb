#pragma once

#include "foundation/tables/AttributeTarget.h"
#include "math/FInt.h"

namespace naval {

class IUnitRole;

// Reads a role's current or maximum attributes for the rest of the battle.
class AttributeManager {
  public:
    // The maximum when max is 1, else the current value.
    static FInt GetAttribute(const IUnitRole* role, AttributeTarget target, int max);
    static FInt GetAttributeMax(const IUnitRole* role, AttributeTarget target);
    static FInt GetCurrentAttribute(const IUnitRole* role, AttributeTarget target);
};

}  // namespace naval
