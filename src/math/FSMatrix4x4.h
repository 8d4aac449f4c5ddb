#pragma once

// Fixed-point 4x4 matrix laid out like the engine's float one: elements are
// stored column by column (index = row + 4 * column), points are column vectors
// multiplied from the right and the translation sits in the fourth column.

#include <cstdint>
#include <string>

#include "math/FInt.h"
#include "math/Vector3d.h"
#include "math/Vector4d.h"

namespace naval {

struct FSQuaternion;

struct FSMatrix4x4 {
    FInt M11, M21, M31, M41;
    FInt M12, M22, M32, M42;
    FInt M13, M23, M33, M43;
    FInt M14, M24, M34, M44;

    static const FSMatrix4x4 zero, identity;

    constexpr FSMatrix4x4() = default;
    // Four columns.
    constexpr FSMatrix4x4(const Vector4d& column0, const Vector4d& column1, const Vector4d& column2,
                          const Vector4d& column3)
        : M11(column0.x),
          M21(column0.y),
          M31(column0.z),
          M41(column0.w),
          M12(column1.x),
          M22(column1.y),
          M32(column1.z),
          M42(column1.w),
          M13(column2.x),
          M23(column2.y),
          M33(column2.z),
          M43(column2.w),
          M14(column3.x),
          M24(column3.y),
          M34(column3.z),
          M44(column3.w) {}

    // Element access by linear index or by (row, column), both counted from 0.
    // Only the combined index row + 4 * column is checked; outside 0 .. 15 it
    // throws std::out_of_range("Invalid matrix index!").
    FInt operator[](int index) const;
    FInt& operator[](int index);
    FInt operator()(int row, int column) const;
    FInt& operator()(int row, int column);

    Vector4d GetColumn(int index) const;
    Vector4d GetRow(int index) const;
    void SetColumn(int index, const Vector4d& column);
    void SetRow(int index, const Vector4d& row);

    // Scale by s, then rotate by q (used as it is, not normalised), then
    // translate by pos.
    static FSMatrix4x4 TRS(const Vector3d& pos, const FSQuaternion& q, const Vector3d& s);
    void SetTRS(const Vector3d& pos, const FSQuaternion& q, const Vector3d& s) { *this = TRS(pos, q, s); }
    static FSMatrix4x4 Scale(const Vector3d& vector);
    static FSMatrix4x4 Translate(const Vector3d& vector);
    // Object-to-world frame at from facing to: columns right, up, forward and
    // the position (not a view matrix).
    static FSMatrix4x4 LookAt(const Vector3d& from, const Vector3d& to, const Vector3d& up);
    // Clip-space projections with z mapped to -1 .. 1; fov in degrees.
    static FSMatrix4x4 Ortho(FInt left, FInt right, FInt bottom, FInt top, FInt zNear, FInt zFar);
    static FSMatrix4x4 Perspective(FInt fov, FInt aspect, FInt zNear, FInt zFar);

    Vector3d MultiplyPoint3x4(const Vector3d& v) const;
    // With the projective division, by the reciprocal of w.
    Vector3d MultiplyPoint(const Vector3d& v) const;
    Vector3d MultiplyVector(const Vector3d& v) const;

    static FSMatrix4x4 Transpose(const FSMatrix4x4& m);
    FSMatrix4x4 transpose() const { return Transpose(*this); }
    static FInt Determinant(const FSMatrix4x4& m);
    FInt determinant() const { return Determinant(*this); }
    // Adjugate over the determinant. A singular matrix has no inverse: Invert
    // reports false and both give zero.
    static bool Invert(const FSMatrix4x4& m, FSMatrix4x4& result);
    static FSMatrix4x4 Inverse(const FSMatrix4x4& m);
    FSMatrix4x4 inverse() const { return Inverse(*this); }

    bool Equals(const FSMatrix4x4& other) const { return *this == other; }
    int32_t GetHashCode() const;
    // Four rows of four values with five decimals, tab separated.
    std::string ToString() const;

    friend constexpr bool operator==(const FSMatrix4x4&, const FSMatrix4x4&) = default;
    friend FSMatrix4x4 operator*(const FSMatrix4x4& lhs, const FSMatrix4x4& rhs);
    friend Vector4d operator*(const FSMatrix4x4& lhs, const Vector4d& vector);
};

inline constexpr FSMatrix4x4 FSMatrix4x4::zero{};
inline constexpr FSMatrix4x4 FSMatrix4x4::identity{Vector4d(1, 0, 0, 0), Vector4d(0, 1, 0, 0),
                                                   Vector4d(0, 0, 1, 0), Vector4d(0, 0, 0, 1)};

}  // namespace naval
