#pragma once

// Step values of the lockstep simulation that the battle space needs. The
// battle loop's shared globals hand out the same values.

#include "math/FInt.h"

namespace naval {

struct BattleStep {
    static constexpr int FrameRate = 30;
    // One logic frame: 1/30 s.
    static constexpr FInt detalTime = FInt::One / FInt(FrameRate);
    // Work that runs every tenth frame runs on frames whose count is a multiple of it.
    static constexpr int stepOver = FrameRate / 3 > 2 ? FrameRate / 3 : 2;
    // The single-precision 0.1, converted.
    static constexpr FInt BodyNormalRadius = FInt::FromRaw(429496736);
};

}  // namespace naval
