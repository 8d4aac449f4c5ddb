/*
 * Gives three fixed-point components the same kind of arithmetic as Vector2d, with differences
 * that count when code moves between the two: division by a scalar divides each component, Lerp
 * does not clamp its amount, and % is the cross product. The arithmetic operators forward to the
 * static functions, and the compound assignments go through those operators. Normalize takes one
 * reciprocal of the length and leaves vectors whose squared length vanishes to NormalizeShort.
 * Squared lengths have to stay below 2^31 to fit in FInt.
 */
#pragma once

// Three-dimensional fixed-point vector: spawn points with height, guided
// projectiles, and the vector of the fixed-point matrices and quaternions.

#include <string>

#include "math/FInt.h"
#include "platform/engine/Vector3.h"

namespace naval {

// FSMatrix appears here only by reference and Vector2d only as a return type, so declarations are
// enough and the headers need not include one another. Callers of ToVector2d include
// math/Vector2d.h.
struct FSMatrix;
struct Vector2d;

struct Vector3d {
    FInt x;
    // Height above the battle plane; ToVector2d drops it and keeps x and z.
    FInt y;
    FInt z;

    constexpr Vector3d() = default;
    constexpr Vector3d(FInt x_, FInt y_, FInt z_) : x(x_), y(y_), z(z_) {}
    // The integers are whole units, not raw values.
    constexpr Vector3d(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3d(FInt xyz) : x(xyz), y(xyz), z(xyz) {}

    static const Vector3d zero, one, left, right, up, down, back, forward;
    static const Vector3d MinValue, MaxValue, InternalZero, Arbitrary;
    static constexpr FInt ZeroEpsilonSq = FInt::MaxValue;

    constexpr void Set(FInt x_, FInt y_, FInt z_) {
        x = x_;
        y = y_;
        z = z_;
    }
    constexpr void MakeZero() { x = y = z = FInt::Zero; }

    static constexpr Vector3d Add(const Vector3d& a, const Vector3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    static constexpr Vector3d Subtract(const Vector3d& a, const Vector3d& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    static constexpr Vector3d Negate(const Vector3d& v) { return {-v.x, -v.y, -v.z}; }
    constexpr void Negate() { *this = Negate(*this); }
    static constexpr Vector3d Multiply(const Vector3d& v, FInt s) { return {v.x * s, v.y * s, v.z * s}; }
    // Three divisions (unlike Vector2d's reciprocal).
    static constexpr Vector3d Divide(const Vector3d& v, FInt d) { return {v.x / d, v.y / d, v.z / d}; }
    static constexpr Vector3d Scale(const Vector3d& a, const Vector3d& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    constexpr void Scale(const Vector3d& other) { *this = Scale(*this, other); }
    static constexpr Vector3d Abs(const Vector3d& v) { return {FInt::Abs(v.x), FInt::Abs(v.y), FInt::Abs(v.z)}; }
    static constexpr Vector3d Min(const Vector3d& a, const Vector3d& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3d Max(const Vector3d& a, const Vector3d& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static constexpr FInt Dot(const Vector3d& a, const Vector3d& b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }
    // The order matters: swapping a and b negates the result. With right as a and up as b it gives
    // forward.
    static constexpr Vector3d Cross(const Vector3d& a, const Vector3d& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    constexpr FInt sqrMagnitude() const { return (x * x + y * y) + z * z; }
    FInt magnitude() const { return FInt::Sqrt(sqrMagnitude()); }
    static FInt Distance(const Vector3d& a, const Vector3d& b) {
        const FInt dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return FInt::Sqrt((dx * dx + dy * dy) + dz * dz);
    }

    // Unit vector by one reciprocal of the length. The zero vector stays zero.
    static Vector3d Normalize(const Vector3d& v) {
        const FInt length = FInt::Sqrt(v.sqrMagnitude());
        // Catches vectors whose components are all below 2^16 raw, so that their squares truncate
        // to zero; otherwise the reciprocal of a zero length would become the factor.
        if (length == FInt::Zero) return NormalizeShort(v);
        const FInt f = FInt::One / length;
        return {v.x * f, v.y * f, v.z * f};
    }
    // The result may be the same object as v, since the unit vector is finished before it is
    // assigned.
    static void Normalize(const Vector3d& v, Vector3d& result) { result = Normalize(v); }
    void Normalize() { *this = Normalize(*this); }
    Vector3d normalized() const { return Normalize(*this); }
    // Tests the squared length, not the components: a vector whose components are all below 2^16
    // raw counts as zero here, though comparing it with zero by == can be false and normalized
    // still gives its direction.
    constexpr bool IsZero() const { return sqrMagnitude() == FInt::Zero; }

    // The percent argument is a fraction, where 1 reaches the end point, and it is not limited: 2
    // goes from (0, 0, 0) past (2, 4, 6) to (4, 8, 12).
    static constexpr Vector3d Lerp(const Vector3d& from, const Vector3d& to, FInt percent) {
        return from + (to - from) * percent;
    }
    // Row vector times matrix; defined with FSMatrix.
    static Vector3d Transform(const Vector3d& position, const FSMatrix& matrix);
    // Angle between a and b in degrees, 0 … 180.
    static FInt Angle(const Vector3d& a, const Vector3d& b);
    Vector2d ToVector2d() const;
    static constexpr void Swap(Vector3d& a, Vector3d& b) {
        const Vector3d t = a;
        a = b;
        b = t;
    }

    constexpr bool Equals(const Vector3d& other) const { return *this == other; }
    // XOR ignores order, so the same three values in another arrangement share a hash; (1, 2, 3)
    // gives 1 ^ 2 ^ 3 = 0.
    constexpr int32_t GetHashCode() const { return x.GetHashCode() ^ y.GetHashCode() ^ z.GetHashCode(); }
    std::string ToString() const;

    friend constexpr bool operator==(const Vector3d&, const Vector3d&) = default;
    friend constexpr Vector3d operator+(const Vector3d& a, const Vector3d& b) { return Add(a, b); }
    friend constexpr Vector3d operator-(const Vector3d& a, const Vector3d& b) { return Subtract(a, b); }
    friend constexpr Vector3d operator-(const Vector3d& v) { return Negate(v); }
    friend constexpr Vector3d operator*(const Vector3d& v, FInt s) { return Multiply(v, s); }
    friend constexpr Vector3d operator*(FInt s, const Vector3d& v) { return Multiply(v, s); }
    friend constexpr FInt operator*(const Vector3d& a, const Vector3d& b) { return Dot(a, b); }
    // This operator binds as tightly as * and groups from the left, so a triple product needs its
    // parentheses: a * (b % c).
    friend constexpr Vector3d operator%(const Vector3d& a, const Vector3d& b) { return Cross(a, b); }
    friend constexpr Vector3d operator/(const Vector3d& v, FInt d) { return Divide(v, d); }
    constexpr Vector3d& operator+=(const Vector3d& b) { return *this = *this + b; }
    constexpr Vector3d& operator-=(const Vector3d& b) { return *this = *this - b; }
    constexpr Vector3d& operator*=(FInt s) { return *this = *this * s; }
    constexpr Vector3d& operator/=(FInt d) { return *this = *this / d; }

private:
    // See Vector2d::NormalizeShort.
    static Vector3d NormalizeShort(const Vector3d& v);
};

inline constexpr Vector3d Vector3d::zero{0, 0, 0};
inline constexpr Vector3d Vector3d::one{1, 1, 1};
inline constexpr Vector3d Vector3d::left{-1, 0, 0};
inline constexpr Vector3d Vector3d::right{1, 0, 0};
inline constexpr Vector3d Vector3d::up{0, 1, 0};
inline constexpr Vector3d Vector3d::down{0, -1, 0};
inline constexpr Vector3d Vector3d::back{0, 0, -1};
inline constexpr Vector3d Vector3d::forward{0, 0, 1};
inline constexpr Vector3d Vector3d::MinValue{FInt::MinValue, FInt::MinValue, FInt::MinValue};
inline constexpr Vector3d Vector3d::MaxValue{FInt::MaxValue, FInt::MaxValue, FInt::MaxValue};
inline constexpr Vector3d Vector3d::InternalZero{0, 0, 0};
inline constexpr Vector3d Vector3d::Arbitrary{1, 1, 1};

}  // namespace naval
