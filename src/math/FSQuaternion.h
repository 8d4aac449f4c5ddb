/*
 * Represents a 3D rotation as four FInt components and offers ways to build, blend, combine and
 * apply it. The static functions return a fresh value or fill a result argument, while Set,
 * SetFromToRotation and the member Normalize change the object itself. The operators between two
 * quaternions forward to Multiply, Add and Subtract, so each formula is defined once. Turns chain
 * from right to left: in yaw * pitch * roll the roll is applied first.
 */
#pragma once

// Fixed-point rotation quaternion (x, y, z vector part, w scalar part). Values
// are used as they are: only Normalize, Lerp, LerpUnclamped and FromToRotation
// scale to length 1. Angles are degrees except CreateFromYawPitchRoll.

#include <string>

#include "math/FInt.h"
#include "math/Vector3d.h"

namespace naval {

// A forward declaration is enough because matrices are passed by reference only; code that builds
// one includes math/FSMatrix.h itself.
struct FSMatrix;

struct FSQuaternion {
    FInt x;
    FInt y;
    FInt z;
    FInt w;

    // Only declared here, since the type is still incomplete inside its own body; the constexpr
    // definition follows the class.
    static const FSQuaternion identity;

    // Not the identity: code that wants "no rotation" as a start value must copy identity.
    constexpr FSQuaternion() = default;
    constexpr FSQuaternion(FInt x_, FInt y_, FInt z_, FInt w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr void Set(FInt new_x, FInt new_y, FInt new_z, FInt new_w) {
        x = new_x;
        y = new_y;
        z = new_z;
        w = new_w;
    }

    // Roll about z, then pitch about x, then yaw about y.
    static FSQuaternion Euler(FInt x, FInt y, FInt z);
    static FSQuaternion Euler(const Vector3d& eulerAngles);
    static FSQuaternion CreateFromYawPitchRoll(FInt yaw, FInt pitch, FInt roll);
    static void CreateFromYawPitchRoll(FInt yaw, FInt pitch, FInt roll, FSQuaternion& result);

    Vector3d eulerAngles() const;
    // Runs the whole eulerAngles conversion and keeps y, so a caller that needs several angles
    // should call eulerAngles once.
    FInt GetAulerAngle() const { return eulerAngles().y; }

    static FSQuaternion LookRotation(const Vector3d& forward);
    static FSQuaternion LookRotation(const Vector3d& forward, const Vector3d& upwards);
    static FSQuaternion CreateFromMatrix(const FSMatrix& matrix);
    static void CreateFromMatrix(const FSMatrix& matrix, FSQuaternion& result);

    // t is not limited; close inputs are blended linearly. Not normalised.
    static FSQuaternion Slerp2(const FSQuaternion& from, const FSQuaternion& to, FInt t);
    // Unlike Slerp2, t is limited to 0 .. 1.
    static FSQuaternion Slerp(const FSQuaternion& from, const FSQuaternion& to, FInt t);
    static FSQuaternion RotateTowards(const FSQuaternion& from, const FSQuaternion& to, FInt maxDegreesDelta);
    static FSQuaternion Lerp(const FSQuaternion& a, const FSQuaternion& b, FInt t);
    static FSQuaternion LerpUnclamped(const FSQuaternion& a, const FSQuaternion& b, FInt t);

    static FSQuaternion AngleAxis(FInt angle, const Vector3d& axis);
    static FSQuaternion FromToRotation(const Vector3d& fromVector, const Vector3d& toVector);
    void SetFromToRotation(const Vector3d& fromDirection, const Vector3d& toDirection) {
        *this = FromToRotation(fromDirection, toDirection);
    }
    static FInt Angle(const FSQuaternion& a, const FSQuaternion& b);
    // For two quaternions of length 1 this is the cosine of half the angle between them: identity
    // with a yaw of 90 gives cos 45, about 0.707. A negative value means the signs differ, so
    // blending them directly would go the long way round.
    static constexpr FInt Dot(const FSQuaternion& a, const FSQuaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // A zero quaternion stays zero.
    void Normalize();
    static FSQuaternion Normalize(const FSQuaternion& value);
    // Undoes a rotation of length 1 without a division. For other lengths Inverse is needed: (0,
    // 0, 0, 2) is its own conjugate, but its inverse is (0, 0, 0, 0.5).
    static constexpr FSQuaternion Conjugate(const FSQuaternion& value) {
        return {-value.x, -value.y, -value.z, value.w};
    }
    // Conjugate over the squared length; zero stays zero.
    static FSQuaternion Inverse(const FSQuaternion& rotation);

    // Hamilton product: turning by q1 * q2 turns by q2 first.
    static constexpr FSQuaternion Multiply(const FSQuaternion& q1, const FSQuaternion& q2) {
        return {q1.x * q2.w + q2.x * q1.w + (q1.y * q2.z - q1.z * q2.y),
                q1.y * q2.w + q2.y * q1.w + (q1.z * q2.x - q1.x * q2.z),
                q1.z * q2.w + q2.z * q1.w + (q1.x * q2.y - q1.y * q2.x),
                q1.w * q2.w - (q1.x * q2.x + q1.y * q2.y + q1.z * q2.z)};
    }
    // The product is complete before result is assigned, so result may be the same object as q1 or
    // q2.
    static constexpr void Multiply(const FSQuaternion& q1, const FSQuaternion& q2, FSQuaternion& result) {
        result = Multiply(q1, q2);
    }
    // Scales the length, not the turn: a factor of -1 keeps the same rotation with opposite signs.
    static constexpr FSQuaternion Multiply(const FSQuaternion& q, FInt scaleFactor) {
        return {q.x * scaleFactor, q.y * scaleFactor, q.z * scaleFactor, q.w * scaleFactor};
    }
    static constexpr void Multiply(const FSQuaternion& q, FInt scaleFactor, FSQuaternion& result) {
        result = Multiply(q, scaleFactor);
    }
    static constexpr FSQuaternion Add(const FSQuaternion& q1, const FSQuaternion& q2) {
        return {q1.x + q2.x, q1.y + q2.y, q1.z + q2.z, q1.w + q2.w};
    }
    static constexpr void Add(const FSQuaternion& q1, const FSQuaternion& q2, FSQuaternion& result) {
        result = Add(q1, q2);
    }
    static constexpr FSQuaternion Subtract(const FSQuaternion& q1, const FSQuaternion& q2) {
        return {q1.x - q2.x, q1.y - q2.y, q1.z - q2.z, q1.w - q2.w};
    }
    static constexpr void Subtract(const FSQuaternion& q1, const FSQuaternion& q2, FSQuaternion& result) {
        result = Subtract(q1, q2);
    }
    // One decimal per component, for logs.
    std::string ToString() const;

    // Compares components without tolerance; q and -q are unequal although they turn vectors
    // alike.
    friend constexpr bool operator==(const FSQuaternion&, const FSQuaternion&) = default;
    friend constexpr FSQuaternion operator*(const FSQuaternion& value1, const FSQuaternion& value2) {
        return Multiply(value1, value2);
    }
    // vec turned by quat.
    friend Vector3d operator*(const FSQuaternion& quat, const Vector3d& vec);
    friend constexpr FSQuaternion operator+(const FSQuaternion& value1, const FSQuaternion& value2) {
        return Add(value1, value2);
    }
    friend constexpr FSQuaternion operator-(const FSQuaternion& value1, const FSQuaternion& value2) {
        return Subtract(value1, value2);
    }
};

// Being constexpr, it is ready before any run-time initialiser, so constants in other source files
// may be built from it.
inline constexpr FSQuaternion FSQuaternion::identity{FInt::Zero, FInt::Zero, FInt::Zero, FInt::One};

}  // namespace naval
