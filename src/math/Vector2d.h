/*
 * Computes sums, products, lengths, directions and interpolations of two fixed-point components.
 * The arithmetic operators forward to the static functions, and the curve functions call FSMath
 * once per component. A length is FInt::Sqrt of a sum of squares; Normalize multiplies by its
 * reciprocal and hands a vector whose squared length came out as zero to the private
 * NormalizeShort, which scales first. An FInt counts units of 2^-32 in 64 signed bits, so a
 * squared length has to stay below 2^31, which means a length below about 46340.
 */
#pragma once

// Vector of the battle plane: x is world x, y is world z. Component-wise FInt
// arithmetic, so results are the same bits on every client.

#include <string>

#include "math/FInt.h"
#include "math/FSMath.h"
#include "platform/engine/Vector2.h"

namespace naval {

// A declaration is enough to name Vector3d as a return type. Code that calls ToVector3d has to
// include math/Vector3d.h itself.
struct Vector3d;

struct Vector2d {
    FInt x;
    FInt y;

    constexpr Vector2d() = default;
    constexpr Vector2d(FInt x_, FInt y_) : x(x_), y(y_) {}
    // Explicit, so that a lone FInt does not turn into a vector unasked, for instance in v + s.
    constexpr explicit Vector2d(FInt value) : x(value), y(value) {}
    explicit Vector2d(const Vector2& v) : x(FInt::FromFloat(v.x)), y(FInt::FromFloat(v.y)) {}

    // Vector2d is still incomplete here, so its own constants can only be declared; the inline
    // constexpr definitions follow the class.
    static const Vector2d zeroVector, oneVector, rightVector, leftVector, upVector, downVector;
    static constexpr Vector2d zero();
    static constexpr Vector2d one();
    static constexpr Vector2d right();
    static constexpr Vector2d left();
    static constexpr Vector2d up();
    static constexpr Vector2d down();

    constexpr void Set(FInt x_, FInt y_) {
        x = x_;
        y = y_;
    }

    static constexpr Vector2d Add(Vector2d a, Vector2d b) { return {a.x + b.x, a.y + b.y}; }
    static constexpr Vector2d Subtract(Vector2d a, Vector2d b) { return {a.x - b.x, a.y - b.y}; }
    static constexpr Vector2d Negate(Vector2d v) { return {-v.x, -v.y}; }
    static constexpr Vector2d Multiply(Vector2d v, FInt s) { return {v.x * s, v.y * s}; }
    static constexpr Vector2d Multiply(Vector2d a, Vector2d b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2d Scale(Vector2d a, Vector2d b) { return {a.x * b.x, a.y * b.y}; }
    constexpr void Scale(Vector2d other) {
        x = x * other.x;
        y = y * other.y;
    }
    static constexpr Vector2d Divide(Vector2d a, Vector2d b) { return {a.x / b.x, a.y / b.y}; }
    // One reciprocal and two products, not two divisions.
    static constexpr Vector2d Divide(Vector2d v, FInt d) {
        // The rounding error of the reciprocal is multiplied by the component: for (2, 2) / 3, 1/3
        // is raw 1431655765 and twice that is 2863311530, where a direct division rounds to
        // 2863311531. Swapping one form for the other therefore changes result bits.
        const FInt f = FInt(1) / d;
        return {v.x * f, v.y * f};
    }
    static constexpr FInt Dot(Vector2d a, Vector2d b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2d Abs(Vector2d v) { return {FInt::Abs(v.x), FInt::Abs(v.y)}; }
    static constexpr Vector2d Min(Vector2d a, Vector2d b) { return {FSMath::Min(a.x, b.x), FSMath::Min(a.y, b.y)}; }
    static constexpr Vector2d Max(Vector2d a, Vector2d b) { return {FSMath::Max(a.x, b.x), FSMath::Max(a.y, b.y)}; }
    static constexpr Vector2d Clamp(Vector2d value, Vector2d min, Vector2d max) {
        return {FSMath::Clamp(value.x, min.x, max.x), FSMath::Clamp(value.y, min.y, max.y)};
    }

    constexpr FInt LengthSquared() const { return x * x + y * y; }
    static constexpr void SqrMagnitude(const Vector2d& v, FInt& result) { result = v.LengthSquared(); }
    FInt magnitude() const { return FInt::Sqrt(LengthSquared()); }
    static void Magnitude(const Vector2d& v, FInt& result) { result = v.magnitude(); }
    // Two distinct points less than 2^16 raw (1/65536) apart on each axis give exactly 0, because
    // each square falls below one raw unit. Use == to test for the same point.
    static constexpr FInt DistanceSquared(Vector2d a, Vector2d b) {
        const FInt dx = a.x - b.x;
        const FInt dy = a.y - b.y;
        return dx * dx + dy * dy;
    }
    static FInt Distance(Vector2d a, Vector2d b) { return FInt::Sqrt(DistanceSquared(a, b)); }

    // Unit vector by one reciprocal of the length. The zero vector stays zero.
    static Vector2d Normalize(Vector2d v) {
        const FInt length = FInt::Sqrt(DistanceSquared(v, zeroVector));
        // Has to come before the reciprocal. NormalizeShort tells a true zero vector, which it
        // returns as it is, from one that is merely short.
        if (length == FInt::Zero) return NormalizeShort(v);
        const FInt f = FInt(1) / length;
        return {v.x * f, v.y * f};
    }
    static void Normalize(const Vector2d& v, Vector2d& result) { result = Normalize(v); }
    void Normalize() { *this = Normalize(*this); }
    Vector2d normalized() const { return Normalize(*this); }

    // Angle between a and b in degrees, 0 … 180.
    static FInt Angle(Vector2d a, Vector2d b);

    static constexpr Vector2d Lerp(Vector2d a, Vector2d b, FInt amount) {
        // Amounts outside 0 to 1 give the end points. LerpUnclamped extends the line instead:
        // amount 2 from (0, 0) to (10, 20) gives (20, 40).
        amount = FSMath::Clamp(amount, FInt(0), FInt(1));
        return LerpUnclamped(a, b, amount);
    }
    static constexpr Vector2d LerpUnclamped(Vector2d a, Vector2d b, FInt amount) {
        return {FSMath::Lerp(a.x, b.x, amount), FSMath::Lerp(a.y, b.y, amount)};
    }
    static constexpr Vector2d SmoothStep(Vector2d a, Vector2d b, FInt amount) {
        return {FSMath::SmoothStep(a.x, b.x, amount), FSMath::SmoothStep(a.y, b.y, amount)};
    }
    static constexpr Vector2d Hermite(Vector2d p1, Vector2d t1, Vector2d p2, Vector2d t2, FInt amount) {
        return {FSMath::Hermite(p1.x, t1.x, p2.x, t2.x, amount), FSMath::Hermite(p1.y, t1.y, p2.y, t2.y, amount)};
    }
    static constexpr Vector2d CatmullRom(Vector2d p1, Vector2d p2, Vector2d p3, Vector2d p4, FInt amount) {
        return {FSMath::CatmullRom(p1.x, p2.x, p3.x, p4.x, amount), FSMath::CatmullRom(p1.y, p2.y, p3.y, p4.y, amount)};
    }
    static constexpr Vector2d Barycentric(Vector2d p1, Vector2d p2, Vector2d p3, FInt amount1, FInt amount2) {
        return {FSMath::Barycentric(p1.x, p2.x, p3.x, amount1, amount2),
                FSMath::Barycentric(p1.y, p2.y, p3.y, amount1, amount2)};
    }

    // This y becomes the world's z: (2, 7) turns into (2, 0, 7).
    Vector3d ToVector3d() const;
    Vector3d ToVector3d(FInt height) const;

    constexpr bool Equals(const Vector2d& other) const { return *this == other; }
    // The sum is rounded down to a whole number: (1.5, -2.25) sums to -0.75 and hashes to -1.
    // Equal vectors hash alike, but so do (2, 7) and (7, 2), so a match still needs ==.
    constexpr int32_t GetHashCode() const { return (x + y).ToInt(); }
    std::string ToString() const;

    friend constexpr bool operator==(const Vector2d&, const Vector2d&) = default;

private:
    // A vector too short for its squared length to register: the reciprocal of
    // a zero length is -1.0, which would flip it. Scale it up first instead.
    static Vector2d NormalizeShort(Vector2d v);

public:
    friend constexpr Vector2d operator+(Vector2d a, Vector2d b) { return Add(a, b); }
    friend constexpr Vector2d operator-(Vector2d a, Vector2d b) { return Subtract(a, b); }
    friend constexpr Vector2d operator-(Vector2d v) { return Negate(v); }
    friend constexpr Vector2d operator*(Vector2d v, FInt s) { return Multiply(v, s); }
    friend constexpr Vector2d operator*(FInt s, Vector2d v) { return Multiply(v, s); }
    // Vector times vector is the dot product, while vector divided by vector works per component:
    // (2, 3) * (4, 5) is 23, but (6, 8) / (2, 4) is (3, 2). Multiply or Scale gives the product
    // per component.
    friend constexpr FInt operator*(Vector2d a, Vector2d b) { return Dot(a, b); }
    friend constexpr Vector2d operator/(Vector2d a, Vector2d b) { return Divide(a, b); }
    friend constexpr Vector2d operator/(Vector2d v, FInt d) { return Divide(v, d); }
    constexpr Vector2d& operator+=(Vector2d b) { return *this = *this + b; }
    constexpr Vector2d& operator-=(Vector2d b) { return *this = *this - b; }
    constexpr Vector2d& operator*=(FInt s) { return *this = *this * s; }
    constexpr Vector2d& operator/=(FInt d) { return *this = *this / d; }
};

inline constexpr Vector2d Vector2d::zeroVector{FInt(0), FInt(0)};
inline constexpr Vector2d Vector2d::oneVector{FInt(1), FInt(1)};
inline constexpr Vector2d Vector2d::rightVector{FInt(1), FInt(0)};
inline constexpr Vector2d Vector2d::leftVector{FInt(-1), FInt(0)};
inline constexpr Vector2d Vector2d::upVector{FInt(0), FInt(1)};
inline constexpr Vector2d Vector2d::downVector{FInt(0), FInt(-1)};
constexpr Vector2d Vector2d::zero() { return zeroVector; }
constexpr Vector2d Vector2d::one() { return oneVector; }
constexpr Vector2d Vector2d::right() { return rightVector; }
constexpr Vector2d Vector2d::left() { return leftVector; }
constexpr Vector2d Vector2d::up() { return upVector; }
constexpr Vector2d Vector2d::down() { return downVector; }

}  // namespace naval
