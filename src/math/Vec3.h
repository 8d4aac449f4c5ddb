#pragma once

#include "platform/engine/Vector3.h"

namespace naval {

// Plain float triple read from presentation data (camera shake offsets).
class Vec3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3 ToVector3() const { return {x, y, z}; }
};

}  // namespace naval
