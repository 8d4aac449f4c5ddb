#pragma once

namespace naval {

// The engine's float rotation quaternion (x, y, z vector part, w scalar part).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

}  // namespace naval
