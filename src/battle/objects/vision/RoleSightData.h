#pragma once

#include <array>
#include <cstdint>

#include "foundation/tables/WarRoleOwn.h"
#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval {

class WarRole;

// One role (or vision eye) as one vision pass sees it. The mirror-space point
// is kept in fixed point: the line of sight is cast over the wall polygons in
// FInt, so every processor finds the same walls in the way.
struct RoleSightData {
    // Valid only while the pass that made the record runs; null for an eye.
    WarRole* pRole = nullptr;
    int32_t roleIndex = -1;
    WarRoleOwn own = WarRoleOwn::Neutral;
    FInt sightDis = FInt::Zero;
    Vector2d mirrorWorldPosition;
    Vector2d Point2d;
    // [observer camp]: some observer of that camp already saw this role in the pass.
    std::array<bool, 3> teamSight{false, false, false};
};

}  // namespace naval
