#pragma once

// The records of a target search that skills, buffs and skill objects share:
// who searches (SelfInfo), the area in table units (RangeModeInfo) and the
// area in world units (TransformData). What to collect is TargetInfo of the
// skill records (foundation/tables/SkillRecords.h).

#include <array>
#include <cstdint>

#include "battle/actions/units/UnitEnums.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval {

// An area or placement in world units.
struct TransformData {
    Vector2d Pos;
    FInt Orientation = FInt::Zero;
    // Width, length.
    Vector2d DefSize;
    FInt Radiu = FInt::Zero;
    // View: (0, the orientation, 0).
    std::array<float, 3> Euler{};
};

// The searcher.
struct SelfInfo {
    WarRoleOwn Own = WarRoleOwn::RedTeam;
    UnitCamp Camp = UnitCamp::None;
    int32_t RoleIndex = 0;
    TransformData TransData;
};

// A search area in table units.
struct RangeModeInfo {
    // 0 rectangle, 1 circle, any other value no range filter.
    int32_t RangeMode = 0;
    int32_t OffsetPosX = 0;
    int32_t OffsetPosZ = 0;
    int32_t Width = 0;
    int32_t Length = 0;
    int32_t Radiu = 0;
    int32_t OutOwner = 0;
    int32_t OffsetAngX = 0;
    int32_t OffsetAngY = 0;
    int32_t OffsetAngZ = 0;
    int32_t OffsetPosY = 0;
};

}  // namespace naval
