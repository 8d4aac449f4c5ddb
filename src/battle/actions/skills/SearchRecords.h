#pragma once

// The vocabulary of target search, shared by skills, buff effects and skill
// objects: who searches (SelfInfo), the area as the data gives it in table
// units (RangeModeInfo) and the same area placed in world units
// (TransformData). What a search collects is the stage table's TargetInfo.

#include <cstdint>

#include "battle/actions/units/UnitEnums.h"
#include "foundation/tables/SkillRecords.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval {

// A search area or placement in world units.
struct TransformData {
    Vector2d Pos;
    // Degrees.
    FInt Orientation = FInt::Zero;
    // Width, length.
    Vector2d DefSize;
    FInt Radiu = FInt::Zero;
    // View: (0, the orientation, 0).
    float Euler[3] = {0.0f, 0.0f, 0.0f};
};

// The searcher.
struct SelfInfo {
    WarRoleOwn Own = WarRoleOwn::RedTeam;
    // Relative to the local player: searches only compare it with other units' camps.
    UnitCamp Camp = UnitCamp::None;
    int32_t RoleIndex = 0;
    TransformData TransData;
};

// A search area in table units.
struct RangeModeInfo {
    // 0 rectangle, 1 circle, anything else no range filter.
    int32_t RangeMode = 0;
    // Sideways and ahead of the owner.
    int32_t OffsetPosX = 0;
    int32_t OffsetPosZ = 0;
    int32_t Width = 0;
    int32_t Length = 0;
    int32_t Radiu = 0;
    // 0: the area follows its owner on every use; otherwise it stays where it was first placed.
    int32_t OutOwner = 0;
    // Carried in the data; nothing reads them.
    int32_t OffsetAngX = 0;
    int32_t OffsetAngY = 0;
    int32_t OffsetAngZ = 0;
    int32_t OffsetPosY = 0;
};

}  // namespace naval
