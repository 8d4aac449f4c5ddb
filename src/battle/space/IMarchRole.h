#pragma once

#include "foundation/tables/WarRoleOwn.h"
#include "math/Vector2d.h"

namespace naval {

class RoleMarchPathCheck;

// What the map grid's lane queries need of a battle role (the role system
// implements it).
class IMarchRole {
  public:
    virtual ~IMarchRole() = default;
    // The position of the role's unit body; zero without one.
    virtual Vector2d GetPoint2d() const = 0;
    virtual WarRoleOwn GetOwn() const = 0;
    // The lane the role is on, 0 when none.
    virtual int GetMarchLineId() const = 0;
    // Null for roles that do not follow lanes.
    virtual RoleMarchPathCheck* GetMarchPathCheck() = 0;
};

}  // namespace naval
