#pragma once

#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval {

// The aim of one cast: what the cast command hands the skill module and the
// skill hands the actions it plays. Every component is zero at creation.
struct InputData {
    // Whole degrees. The skill module turns a direction skill's body to 90 - Angle; a side
    // action's flash move takes it as the body angle itself (0 faces +y, 90 faces +x).
    FInt Angle = FInt::Zero;
    // The touch control's aim direction; no skill step reads it.
    Vector2d Dir;
    // Aim point and distance; no caller fills them.
    Vector2d Pos;
    FInt Distance = FInt::Zero;
};

}  // namespace naval
