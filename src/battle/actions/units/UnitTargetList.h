#pragma once

#include <cstddef>

#include "foundation/ShelvedList.h"

namespace naval {

class Unit;

// A role's list of target units, in storage passed on from role to role. Such lists hold a few
// units (eight at most in whole battles), so room for kUnitTargetRoom, taken when the list is
// made, keeps them from growing inside the steps that fill them.
inline constexpr std::size_t kUnitTargetRoom = 16;
template <class Kind>
using UnitTargetList = ShelvedList<Unit*, Kind, kUnitTargetRoom>;

}  // namespace naval
