#pragma once

#include "foundation/tables/WarRoleOwn.h"
#include "math/Vector3d.h"

namespace naval {

// Creates lane soldiers (the role system's role creation implements it).
class ISoldierFactory {
  public:
    virtual ~ISoldierFactory() = default;
    // A soldier of unit roleId for the lane numbered lane; the role index, or -1 when it cannot be made.
    virtual int CreatSoldier(WarRoleOwn own, int lane, int roleId, int teamIndex, const Vector3d& pos,
                             const Vector3d& rotation) = 0;
};

}  // namespace naval
