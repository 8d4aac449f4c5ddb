#pragma once

#include <cmath>

namespace naval {

// The engine's float 2-vector (view side and the engine's 2D ray casts).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

}  // namespace naval
