/*
 * Builds, inverts, multiplies and prints 4x4 fixed-point transforms. Access by number goes through
 * one table of member pointers, so the range check and the column-by-column order sit in a single
 * place, while the arithmetic mostly names the fields directly. The builders TRS, Scale, Ortho and
 * Perspective fill a fresh matrix and write only the entries that differ from zero, so they depend
 * on a default FInt being zero. Determinant and inverse share the same set of 2x2 minors. Nothing
 * here keeps state between calls.
 */
#include "math/FSMatrix4x4.h"

#include <cstdio>
#include <stdexcept>

#include "math/FSQuaternion.h"

namespace naval {

namespace {

// Field order is the linear index order.
constexpr FInt FSMatrix4x4::*kElements[16] = {
    &FSMatrix4x4::M11, &FSMatrix4x4::M21, &FSMatrix4x4::M31, &FSMatrix4x4::M41,
    &FSMatrix4x4::M12, &FSMatrix4x4::M22, &FSMatrix4x4::M32, &FSMatrix4x4::M42,
    &FSMatrix4x4::M13, &FSMatrix4x4::M23, &FSMatrix4x4::M33, &FSMatrix4x4::M43,
    &FSMatrix4x4::M14, &FSMatrix4x4::M24, &FSMatrix4x4::M34, &FSMatrix4x4::M44};

// Wide enough that row + 4 * column cannot overflow.
FInt FSMatrix4x4::*Element(int64_t index) {
    if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index!");
    return kElements[index];
}

// Both operands are widened before the multiplication, since a product taken in int could overflow
// before the range check sees it. Row 1, column 2 gives 1 + 2 * 4 = 9, which is M23.
int64_t LinearIndex(int row, int column) {
    return int64_t{row} + int64_t{column} * 4;
}

}  // namespace

FInt FSMatrix4x4::operator[](int index) const {
    return this->*Element(index);
}
FInt& FSMatrix4x4::operator[](int index) {
    return this->*Element(index);
}
FInt FSMatrix4x4::operator()(int row, int column) const {
    return this->*Element(LinearIndex(row, column));
}
FInt& FSMatrix4x4::operator()(int row, int column) {
    return this->*Element(LinearIndex(row, column));
}

// A column outside 0 .. 3 throws at the first element read: column 4 starts at index 16, column -1
// at -4.
Vector4d FSMatrix4x4::GetColumn(int index) const {
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

Vector4d FSMatrix4x4::GetRow(int index) const {
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

void FSMatrix4x4::SetColumn(int index, const Vector4d& column) {
    (*this)(0, index) = column.x;
    (*this)(1, index) = column.y;
    (*this)(2, index) = column.z;
    (*this)(3, index) = column.w;
}

void FSMatrix4x4::SetRow(int index, const Vector4d& row) {
    (*this)(index, 0) = row.x;
    (*this)(index, 1) = row.y;
    (*this)(index, 2) = row.z;
    (*this)(index, 3) = row.w;
}

// Expands the quaternion into a rotation matrix from its doubled products, then multiplies each
// rotation column by one component of s. Scaling columns is what makes the scale act before the
// rotation. For q = (0, 1, 0, 0) and unit scale, yy is 2, so M11 and M33 become 1 - 2 = -1 and M22
// stays 1: a half turn about y.
FSMatrix4x4 FSMatrix4x4::TRS(const Vector3d& pos, const FSQuaternion& q, const Vector3d& s) {
    const FInt two = FInt(2), one = FInt::One;
    const FInt x2 = q.x * two, y2 = q.y * two, z2 = q.z * two;
    const FInt wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    const FInt xx = q.x * x2, xy = q.x * y2, xz = q.x * z2;
    const FInt yy = q.y * y2, yz = q.y * z2, zz = q.z * z2;
    FSMatrix4x4 m;
    m.M11 = s.x * (one - (yy + zz));
    m.M21 = s.x * (xy + wz);
    m.M31 = s.x * (xz - wy);
    m.M12 = s.y * (xy - wz);
    m.M22 = s.y * (one - (xx + zz));
    m.M32 = s.y * (yz + wx);
    m.M13 = s.z * (xz + wy);
    m.M23 = s.z * (yz - wx);
    m.M33 = s.z * (one - (xx + yy));
    m.M14 = pos.x;
    m.M24 = pos.y;
    m.M34 = pos.z;
    // The rest of the bottom row stays zero, so w of a transformed point remains 1 and
    // MultiplyPoint3x4 is enough for the result.
    m.M44 = one;
    return m;
}

FSMatrix4x4 FSMatrix4x4::Scale(const Vector3d& vector) {
    FSMatrix4x4 m;
    m.M11 = vector.x;
    m.M22 = vector.y;
    m.M33 = vector.z;
    m.M44 = FInt::One;
    return m;
}

FSMatrix4x4 FSMatrix4x4::Translate(const Vector3d& vector) {
    FSMatrix4x4 m = identity;
    m.M14 = vector.x;
    m.M24 = vector.y;
    m.M34 = vector.z;
    return m;
}

// The second cross product needs no Normalize, because forward and right are already unit length
// and perpendicular. Looking along +x with up = +y gives right = (0, 0, -1) and upward = (0, 1,
// 0). The up vector must not be parallel to the viewing direction: their cross product is then
// zero and holds no direction for right.
FSMatrix4x4 FSMatrix4x4::LookAt(const Vector3d& from, const Vector3d& to, const Vector3d& up) {
    const Vector3d forward = Vector3d::Normalize(to - from);
    const Vector3d right = Vector3d::Normalize(Vector3d::Cross(up, forward));
    const Vector3d upward = Vector3d::Cross(forward, right);
    return {
        Vector4d(right.x, right.y, right.z, FInt::Zero), Vector4d(upward.x, upward.y, upward.z, FInt::Zero),
        Vector4d(forward.x, forward.y, forward.z, FInt::Zero), Vector4d(from.x, from.y, from.z, FInt::One)};
}

// Each axis is scaled to a length of 2 and shifted to be centred on 0, so the two bounds of a pair
// must differ. The camera looks along -z: with zNear 1 and zFar 3, M33 is -1 and M34 is -2, so z =
// -1 maps to -1 and z = -3 maps to 1.
FSMatrix4x4 FSMatrix4x4::Ortho(FInt left, FInt right, FInt bottom, FInt top, FInt zNear, FInt zFar) {
    const FInt width = right - left, height = top - bottom, depth = zFar - zNear;
    FSMatrix4x4 m;
    m.M11 = FInt(2) / width;
    m.M22 = FInt(2) / height;
    m.M33 = FInt(-2) / depth;
    m.M14 = -(right + left) / width;
    m.M24 = -(top + bottom) / height;
    m.M34 = -(zFar + zNear) / depth;
    m.M44 = FInt::One;
    return m;
}

FSMatrix4x4 FSMatrix4x4::Perspective(FInt fov, FInt aspect, FInt zNear, FInt zFar) {
    const FInt cotangent = FInt::One / FInt::Tan((fov * FInt::Deg2Rad) * FInt::Half);
    const FInt deltaZ = zNear - zFar;
    FSMatrix4x4 m;
    m.M11 = cotangent / aspect;
    m.M22 = cotangent;
    m.M33 = (zFar + zNear) / deltaZ;
    m.M34 = ((zNear * FInt(2)) * zFar) / deltaZ;
    // Makes w equal to -z, and M44 has to stay zero for that. With planes at 1 and 3, M33 is -2
    // and M34 is -3; a point at z = -3 gets 6 - 3 = 3, divided by w = 3, which is 1.
    m.M43 = FInt(-1);
    return m;
}

// Takes w as 1 and ignores the bottom row, so it suits affine matrices but not the output of
// Perspective.
Vector3d FSMatrix4x4::MultiplyPoint3x4(const Vector3d& v) const {
    return {((M11 * v.x + M12 * v.y) + M13 * v.z) + M14, ((M21 * v.x + M22 * v.y) + M23 * v.z) + M24,
            ((M31 * v.x + M32 * v.y) + M33 * v.z) + M34};
}

Vector3d FSMatrix4x4::MultiplyPoint(const Vector3d& v) const {
    const Vector3d p = MultiplyPoint3x4(v);
    const FInt w = ((M41 * v.x + M42 * v.y) + M43 * v.z) + M44;
    // One division serves three components. FInt gives -1 for 1 / 0, so a point with w = 0 comes
    // back negated instead of raising an error.
    const FInt r = FInt::One / w;
    return {p.x * r, p.y * r, p.z * r};
}

// Leaves out the fourth column, so directions turn and scale but do not move.
Vector3d FSMatrix4x4::MultiplyVector(const Vector3d& v) const {
    return {(M11 * v.x + M12 * v.y) + M13 * v.z, (M21 * v.x + M22 * v.y) + M23 * v.z,
            (M31 * v.x + M32 * v.y) + M33 * v.z};
}

FSMatrix4x4 FSMatrix4x4::Transpose(const FSMatrix4x4& m) {
    // The constructor takes columns, so handing it the rows swaps the two.
    return {m.GetRow(0), m.GetRow(1), m.GetRow(2), m.GetRow(3)};
}

namespace {

// The 2x2 minors of the top two and of the bottom two rows, shared by the
// determinant and the adjugate.
struct Minors {
    // The digit names the pair of columns: 0 is (1,2), 1 is (1,3), 2 is (1,4), 3 is (2,3), 4 is
    // (2,4) and 5 is (3,4).
    FInt s0, s1, s2, s3, s4, s5;
    FInt c0, c1, c2, c3, c4, c5;

    explicit Minors(const FSMatrix4x4& a)
        : s0(a.M11 * a.M22 - a.M21 * a.M12),
          s1(a.M11 * a.M23 - a.M21 * a.M13),
          s2(a.M11 * a.M24 - a.M21 * a.M14),
          s3(a.M12 * a.M23 - a.M22 * a.M13),
          s4(a.M12 * a.M24 - a.M22 * a.M14),
          s5(a.M13 * a.M24 - a.M23 * a.M14),
          c0(a.M31 * a.M42 - a.M41 * a.M32),
          c1(a.M31 * a.M43 - a.M41 * a.M33),
          c2(a.M31 * a.M44 - a.M41 * a.M34),
          c3(a.M32 * a.M43 - a.M42 * a.M33),
          c4(a.M32 * a.M44 - a.M42 * a.M34),
          c5(a.M33 * a.M44 - a.M43 * a.M34) {}

    // Laplace expansion along the top two rows: each s is paired with the c of the two other
    // columns. For Scale(2, 3, 4) only s0 * c5 = 6 * 4 = 24 is left.
    FInt Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

FInt FSMatrix4x4::Determinant(const FSMatrix4x4& m) {
    return Minors(m).Determinant();
}

bool FSMatrix4x4::Invert(const FSMatrix4x4& a, FSMatrix4x4& result) {
    const Minors k(a);
    const FInt det = k.Determinant();
    // Only an exact zero counts as singular; a tiny non-zero determinant goes on to the divisions
    // below.
    if (det == FInt::Zero) {
        result = zero;
        return false;
    }
    // The inverse is built in a local and copied out last, so result may be the same object as a.
    // Columns 1 and 2 use the bottom minors c, columns 3 and 4 the top minors s. For Scale(2, 4,
    // 8), M11 is 4 * 8 / 64 = 0.5.
    FSMatrix4x4 m;
    m.M11 = (a.M22 * k.c5 - a.M23 * k.c4 + a.M24 * k.c3) / det;
    m.M12 = (-a.M12 * k.c5 + a.M13 * k.c4 - a.M14 * k.c3) / det;
    m.M13 = (a.M42 * k.s5 - a.M43 * k.s4 + a.M44 * k.s3) / det;
    m.M14 = (-a.M32 * k.s5 + a.M33 * k.s4 - a.M34 * k.s3) / det;
    m.M21 = (-a.M21 * k.c5 + a.M23 * k.c2 - a.M24 * k.c1) / det;
    m.M22 = (a.M11 * k.c5 - a.M13 * k.c2 + a.M14 * k.c1) / det;
    m.M23 = (-a.M41 * k.s5 + a.M43 * k.s2 - a.M44 * k.s1) / det;
    m.M24 = (a.M31 * k.s5 - a.M33 * k.s2 + a.M34 * k.s1) / det;
    m.M31 = (a.M21 * k.c4 - a.M22 * k.c2 + a.M24 * k.c0) / det;
    m.M32 = (-a.M11 * k.c4 + a.M12 * k.c2 - a.M14 * k.c0) / det;
    m.M33 = (a.M41 * k.s4 - a.M42 * k.s2 + a.M44 * k.s0) / det;
    m.M34 = (-a.M31 * k.s4 + a.M32 * k.s2 - a.M34 * k.s0) / det;
    m.M41 = (-a.M21 * k.c3 + a.M22 * k.c1 - a.M23 * k.c0) / det;
    m.M42 = (a.M11 * k.c3 - a.M12 * k.c1 + a.M13 * k.c0) / det;
    m.M43 = (-a.M41 * k.s3 + a.M42 * k.s1 - a.M43 * k.s0) / det;
    m.M44 = (a.M31 * k.s3 - a.M32 * k.s1 + a.M33 * k.s0) / det;
    result = m;
    return true;
}

FSMatrix4x4 FSMatrix4x4::Inverse(const FSMatrix4x4& m) {
    FSMatrix4x4 result;
    // The returned flag can be dropped because Invert has already stored zero for a singular
    // matrix. Callers that must tell the cases apart should call Invert.
    Invert(m, result);
    return result;
}

int32_t FSMatrix4x4::GetHashCode() const {
    int32_t hash = 0;
    // XOR ignores position, so a matrix and its transpose share a hash, and equal elements cancel
    // in pairs.
    for (const auto element : kElements) hash ^= (this->*element).GetHashCode();
    return hash;
}

std::string FSMatrix4x4::ToString() const {
    std::string text;
    char line[192];
    for (int row = 0; row < 4; ++row) {
        // Goes by (row, column) because the storage order would print the transpose.
        std::snprintf(
            line, sizeof line, "%.5f\t%.5f\t%.5f\t%.5f\n", static_cast<double>((*this)(row, 0).ToFloat()),
            static_cast<double>((*this)(row, 1).ToFloat()), static_cast<double>((*this)(row, 2).ToFloat()),
            static_cast<double>((*this)(row, 3).ToFloat()));
        text += line;
    }
    return text;
}

FSMatrix4x4 operator*(const FSMatrix4x4& lhs, const FSMatrix4x4& rhs) {
    FSMatrix4x4 m;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Writing into a separate matrix keeps lhs and rhs intact while they are still being
            // read, so m * m works. The right factor acts on a point first.
            m(row, column) = ((lhs(row, 0) * rhs(0, column) + lhs(row, 1) * rhs(1, column)) +
                              lhs(row, 2) * rhs(2, column)) +
                             lhs(row, 3) * rhs(3, column);
        }
    }
    return m;
}

// Keeps w and does not divide by it; a vector with w = 0 is unaffected by the translation.
Vector4d operator*(const FSMatrix4x4& lhs, const Vector4d& v) {
    return {((lhs.M11 * v.x + lhs.M12 * v.y) + lhs.M13 * v.z) + lhs.M14 * v.w,
            ((lhs.M21 * v.x + lhs.M22 * v.y) + lhs.M23 * v.z) + lhs.M24 * v.w,
            ((lhs.M31 * v.x + lhs.M32 * v.y) + lhs.M33 * v.z) + lhs.M34 * v.w,
            ((lhs.M41 * v.x + lhs.M42 * v.y) + lhs.M43 * v.z) + lhs.M44 * v.w};
}

}  // namespace naval
