#pragma once

namespace naval {

// The engine's float 3-vector; y is height in the rendered world.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace naval
