#pragma once

// Fixed-point 3x3 matrix. Vectors are rows on the left (v * M), so the rows of
// a rotation are the images of the x, y and z axes. Every element operation is
// the FInt one, in the pairing written below, so results are the same bits on
// every client.

#include <cstdint>
#include <string>

#include "math/FInt.h"
#include "math/Vector3d.h"

namespace naval {

struct FSQuaternion;

struct FSMatrix {
    FInt M11, M12, M13;
    FInt M21, M22, M23;
    FInt M31, M32, M33;

    static const FSMatrix Zero, Identity, InternalIdentity;

    constexpr FSMatrix() = default;
    constexpr FSMatrix(FInt m11, FInt m12, FInt m13, FInt m21, FInt m22, FInt m23, FInt m31, FInt m32,
                       FInt m33)
        : M11(m11), M12(m12), M13(m13), M21(m21), M22(m22), M23(m23), M31(m31), M32(m32), M33(m33) {}

    // Rows right, up, forward: forward normalised, right = Cross(upwards, f)
    // normalised, up = Cross(f, right) as it comes.
    static FSMatrix LookAt(const Vector3d& forward, const Vector3d& upwards);
    static void LookAt(const Vector3d& forward, const Vector3d& upwards, FSMatrix& result);
    static FSMatrix CreateFromLookAt(const Vector3d& position, const Vector3d& target);

    // The quaternion is used as it is, not normalised.
    static FSMatrix CreateFromQuaternion(const FSQuaternion& quaternion);
    static void CreateFromQuaternion(const FSQuaternion& quaternion, FSMatrix& result);
    static FSMatrix CreateFromYawPitchRoll(FInt yaw, FInt pitch, FInt roll);

    // Radians.
    static FSMatrix CreateRotationX(FInt radians);
    static void CreateRotationX(FInt radians, FSMatrix& result);
    static FSMatrix CreateRotationY(FInt radians);
    static void CreateRotationY(FInt radians, FSMatrix& result);
    static FSMatrix CreateRotationZ(FInt radians);
    static void CreateRotationZ(FInt radians, FSMatrix& result);
    // The axis is used as it is, not normalised; radians.
    static FSMatrix CreateFromAxisAngle(const Vector3d& axis, FInt angle);
    static void CreateFromAxisAngle(const Vector3d& axis, FInt angle, FSMatrix& result);
    static FSMatrix AngleAxis(FInt angle, const Vector3d& axis) { return CreateFromAxisAngle(axis, angle); }

    static FSMatrix Multiply(const FSMatrix& matrix1, const FSMatrix& matrix2);
    static void Multiply(const FSMatrix& matrix1, const FSMatrix& matrix2, FSMatrix& result);
    static FSMatrix Multiply(const FSMatrix& matrix1, FInt scaleFactor);
    static void Multiply(const FSMatrix& matrix1, FInt scaleFactor, FSMatrix& result);
    static FSMatrix Add(const FSMatrix& matrix1, const FSMatrix& matrix2);
    static void Add(const FSMatrix& matrix1, const FSMatrix& matrix2, FSMatrix& result);
    static FSMatrix Transpose(const FSMatrix& matrix);
    static void Transpose(const FSMatrix& matrix, FSMatrix& result);

    FInt Determinant() const;
    FInt Trace() const { return (M11 + M22) + M33; }
    // Cofactors times the reciprocal of the determinant; a singular matrix
    // gives the cofactors times -1 (the FInt quotient by zero).
    static FSMatrix Invert(const FSMatrix& matrix);
    static void Invert(const FSMatrix& matrix, FSMatrix& result);
    // Cofactors and determinant scaled by 1024 before the division, for
    // precision; a singular matrix gives PositiveInfinity everywhere.
    static FSMatrix Inverse(const FSMatrix& matrix);
    static void Inverse(const FSMatrix& matrix, FSMatrix& result);

    // Degrees.
    Vector3d eulerAngles() const;

    bool Equals(const FSMatrix& other) const { return *this == other; }
    int32_t GetHashCode() const;
    // The nine raw values, row by row, joined by '|'.
    std::string ToString() const;

    friend constexpr bool operator==(const FSMatrix&, const FSMatrix&) = default;
    friend FSMatrix operator*(const FSMatrix& value1, const FSMatrix& value2) {
        return Multiply(value1, value2);
    }
    friend FSMatrix operator+(const FSMatrix& value1, const FSMatrix& value2) { return Add(value1, value2); }
    // value1 + value2 * (-1), element by element.
    friend FSMatrix operator-(const FSMatrix& value1, const FSMatrix& value2) {
        return Add(value1, Multiply(value2, FInt(-1)));
    }
};

inline constexpr FSMatrix FSMatrix::Zero{};
inline constexpr FSMatrix FSMatrix::Identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
inline constexpr FSMatrix FSMatrix::InternalIdentity = FSMatrix::Identity;

}  // namespace naval
