#pragma once

#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval {

// Pose record cached by hit volumes.
class Transform2d {
public:
    Vector2d Position = Vector2d::zeroVector;
    Vector2d Rotation = Vector2d::zeroVector;
    FInt Orientation = FInt::Zero;
};

}  // namespace naval
