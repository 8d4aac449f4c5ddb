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

// The kinds of target list: a unit's fire list, its AI's aim, seek and fire lists, and a
// weapon's in-range, forced and tower lists.
struct UnitFireTargets;
struct UnitAIAimTargets;
struct UnitAISeekTargets;
struct UnitAIFireTargets;
struct WeaponTargetsInRange;
struct WeaponTargetsForced;
struct TowerTargets;

// Puts storage for `lists` lists of each kind on the shelves (a battle's start).
inline void StockUnitTargetLists(std::size_t lists) {
    UnitTargetList<UnitFireTargets>::Stock(lists);
    UnitTargetList<UnitAIAimTargets>::Stock(lists);
    UnitTargetList<UnitAISeekTargets>::Stock(lists);
    UnitTargetList<UnitAIFireTargets>::Stock(lists);
    UnitTargetList<WeaponTargetsInRange>::Stock(lists);
    UnitTargetList<WeaponTargetsForced>::Stock(lists);
    UnitTargetList<TowerTargets>::Stock(lists);
}

}  // namespace naval
