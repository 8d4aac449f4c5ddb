#pragma once

#include "battle/actions/skills/SkillEnums.h"
#include "math/FInt.h"

namespace naval {

class Unit;

// The aim settings of a skill's current stage, for the aiming view and the AI.
struct SkillReleaseData {
    SkillReleaseType Type = SkillReleaseType::None;
    // Table units: the larger of the stage's range and the whole part of its ViewRadius.
    FInt ReleaseRange = FInt::Zero;
    bool OutOfCore = false;
    FInt Rad = FInt::Zero;
    FInt Length = FInt::Zero;
    FInt Width = FInt::Zero;
    FInt Radius = FInt::Zero;
    // Not filled by the skill system.
    Unit* Target = nullptr;
};

}  // namespace naval
