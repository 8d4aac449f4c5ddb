#pragma once

namespace naval {

// The engine's float 2-vector (view side and the engine's 2D ray casts).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
};

}  // namespace naval
