#pragma once

#include <cstdint>

#include "foundation/tables/UnitSubType.h"

namespace naval {

// Camp as the local player sees it; also a bit mask of target searches.
enum class UnitCamp : int32_t { None = 0, SelfTeam = 1, EnemyTeam = 2, NeutralTeam = 4 };
// Main kinds; also a bit mask.
enum class UnitMainType : int32_t { None = 0, Hero = 1, Soldier = 2, Architecture = 4, Wild = 8 };
enum class UnitState : int32_t { Normal = 0, Battle = 1, Dead = 2 };

// The role kinds of the battle role system.
enum class WarRoleType : int32_t { Hero = 0, Soldier = 1, Monster = 2 };
enum class WarRoleOtherType : int32_t { OtherType_Ordinary = 0, OtherType_OccupyPoint = 1 };

}  // namespace naval
