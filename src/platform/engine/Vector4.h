/*
 * Holds four floats, all zero by default, with exact component-wise equality and no arithmetic.
 */
#pragma once

namespace naval {

// The engine's float 4-vector.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
};

}  // namespace naval
