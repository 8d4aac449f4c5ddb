#pragma once

// The record of one hit of a hit volume, handed to the hit unit's hurt
// handling (Unit::ProcessHurt). Every field holds its full range: times,
// knock-back components and action indices are never cut to 16 or 8 bits.

#include <cstdint>

#include "math/FInt.h"

namespace naval {

struct HitData {
    // HitAction's "keep the running action": no action index can take it.
    static constexpr int32_t KeepAction = -1;

    int32_t From = 0;
    int32_t Target = 0;
    FInt HitX = FInt::Zero;
    FInt HitY = FInt::Zero;
    FInt HitZ = FInt::Zero;
    // The body angle the hit unit takes.
    FInt HitDir = FInt::Zero;
    int32_t StraightTime = 0;
    // Knock-back velocity in hundredths of a world unit per second.
    int32_t LashX = 0;
    int32_t LashY = 0;
    int32_t LashZ = 0;
    int32_t LashTime = 0;
    int32_t HitAction = 0;
    int32_t AttackLevel = 0;
    int32_t FloatVelocity = 0;
};

}  // namespace naval
