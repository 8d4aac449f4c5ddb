/*
 * Adds, scales and measures float triples passed by value, so no operand is changed and no state
 * is kept. Distance is built from subtraction and magnitude, and the scalar-first product from the
 * vector-first one.
 */
#pragma once

#include <cmath>

namespace naval {

// The engine's float 3-vector; y is height in the rendered world.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    // Exact float comparison per component: a NaN makes two vectors unequal, and 0 equals -0.
    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return a * s; }
    // Plain float division with no zero check, unlike InverseScale.
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }

    // Component-wise product and quotient (scale composition). A zero divisor gives zero.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Undoes Scale, up to rounding, where b has no zero component: (6, 4, 5) by (2, 0, 5) gives
    // (3, 0, 1).
    static constexpr Vector3 InverseScale(Vector3 a, Vector3 b) {
        return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Operand order matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping them negates
    // the result.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
};

}  // namespace naval
