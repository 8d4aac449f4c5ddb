/*
 * Builds, combines, inverts and takes apart 3x3 fixed-point matrices. Each operation with a result
 * parameter computes a complete value before assigning it, so result may be the same object as an
 * input. Yaw, pitch and roll reach matrix form through a quaternion, and a look-at from two points
 * goes through LookAt. Since each product is floored, regrouping a formula that is equal on paper
 * can change the low bits.
 */
#include "math/FSMatrix.h"

#include "math/FSMath.h"
#include "math/FSQuaternion.h"

namespace naval {

namespace {

// Doubles by shifting the raw bits, so no FInt product and no rounding is involved; overflow
// wraps.
constexpr FInt Twice(FInt v) {
    return FInt::FromRaw(static_cast<int64_t>(static_cast<uint64_t>(v.RawValue()) << 1));
}

// 1024 times v, exact and wrapping.
constexpr FInt K(FInt v) {
    // Ten high bits are given up: a raw value of 2^53 no longer fits and comes out as the lowest
    // int64_t.
    return FInt::FromRaw(static_cast<int64_t>(static_cast<uint64_t>(v.RawValue()) << 10));
}

}  // namespace

// Each component is the dot product of the row vector with one matrix column. No translation is
// added, so the zero vector stays zero.
Vector3d Vector3d::Transform(const Vector3d& position, const FSMatrix& matrix) {
    return {position.x * matrix.M11 + position.y * matrix.M21 + position.z * matrix.M31,
            position.x * matrix.M12 + position.y * matrix.M22 + position.z * matrix.M32,
            position.x * matrix.M13 + position.y * matrix.M23 + position.z * matrix.M33};
}

void FSMath::Absolute(const FSMatrix& matrix, FSMatrix& result) {
    result = {FInt::Abs(matrix.M11), FInt::Abs(matrix.M12), FInt::Abs(matrix.M13),
              FInt::Abs(matrix.M21), FInt::Abs(matrix.M22), FInt::Abs(matrix.M23),
              FInt::Abs(matrix.M31), FInt::Abs(matrix.M32), FInt::Abs(matrix.M33)};
}

// upwards must not be parallel to forward, or their cross product gives right no direction. f and
// r are perpendicular and of unit length up to rounding, so u needs no normalising of its own.
// Forward (0, 0, 1) with upwards (0, 1, 0) gives the identity.
FSMatrix FSMatrix::LookAt(const Vector3d& forward, const Vector3d& upwards) {
    Vector3d f = forward;
    f.Normalize();
    Vector3d r = Vector3d::Cross(upwards, f);
    r.Normalize();
    const Vector3d u = Vector3d::Cross(f, r);
    return {r.x, r.y, r.z, u.x, u.y, u.z, f.x, f.y, f.z};
}

void FSMatrix::LookAt(const Vector3d& forward, const Vector3d& upwards, FSMatrix& result) {
    result = LookAt(forward, upwards);
}

FSMatrix FSMatrix::CreateFromLookAt(const Vector3d& position, const Vector3d& target) {
    // Only the direction between the points matters; the position itself is not stored. A target
    // straight above or below position is parallel to the up vector and breaks LookAt's
    // precondition.
    return LookAt(target - position, Vector3d::up);
}

// Sums are formed before doubling, so each element has only the floors of its two products. A
// quarter turn about z has z = w = sqrt(1/2), so zz and zw are about 1/2: M11 is 1 - 2 * 1/2 = 0,
// M12 is 1 and M21 is -1, matching CreateRotationZ. The zero quaternion gives the identity.
FSMatrix FSMatrix::CreateFromQuaternion(const FSQuaternion& q) {
    const FInt xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const FInt xy = q.x * q.y, zw = q.z * q.w, zx = q.z * q.x;
    const FInt yw = q.y * q.w, yz = q.y * q.z, xw = q.x * q.w;
    const FInt one = FInt::One;
    return {one - Twice(yy + zz), Twice(xy + zw), Twice(zx - yw), Twice(xy - zw),      one - Twice(zz + xx),
            Twice(yz + xw),       Twice(zx + yw), Twice(yz - xw), one - Twice(yy + xx)};
}

void FSMatrix::CreateFromQuaternion(const FSQuaternion& quaternion, FSMatrix& result) {
    result = CreateFromQuaternion(quaternion);
}

FSMatrix FSMatrix::CreateFromYawPitchRoll(FInt yaw, FInt pitch, FInt roll) {
    // The order in which the three turns apply is decided by the quaternion built here.
    return CreateFromQuaternion(FSQuaternion::CreateFromYawPitchRoll(yaw, pitch, roll));
}

FSMatrix FSMatrix::CreateRotationX(FInt radians) {
    const FInt c = FInt::Cos(radians), s = FInt::Sin(radians);
    // The second row is the image of the y axis: a quarter turn sends y to z and z to -y.
    return {1, 0, 0, 0, c, s, 0, -s, c};
}

void FSMatrix::CreateRotationX(FInt radians, FSMatrix& result) {
    result = CreateRotationX(radians);
}

FSMatrix FSMatrix::CreateRotationY(FInt radians) {
    const FInt c = FInt::Cos(radians), s = FInt::Sin(radians);
    // The minus sign sits in the first row, unlike the X and Z forms, so that a quarter turn sends
    // z to x and x to -z.
    return {c, 0, -s, 0, 1, 0, s, 0, c};
}

void FSMatrix::CreateRotationY(FInt radians, FSMatrix& result) {
    result = CreateRotationY(radians);
}

FSMatrix FSMatrix::CreateRotationZ(FInt radians) {
    const FInt c = FInt::Cos(radians), s = FInt::Sin(radians);
    // A quarter turn sends x to y and y to -x.
    return {c, s, 0, -s, c, 0, 0, 0, 1};
}

void FSMatrix::CreateRotationZ(FInt radians, FSMatrix& result) {
    result = CreateRotationZ(radians);
}

// The axis must have unit length for a pure rotation; a zero axis gives the identity scaled by the
// cosine. Axis (0, 0, 1) leaves M12 = s, M21 = -s and M33 = 1, the same layout as CreateRotationZ.
FSMatrix FSMatrix::CreateFromAxisAngle(const Vector3d& axis, FInt angle) {
    const FInt s = FInt::Sin(angle), c = FInt::Cos(angle);
    const FInt x = axis.x, y = axis.y, z = axis.z;
    const FInt xx = x * x, yy = y * y, zz = z * z;
    const FInt xy = x * y, xz = x * z, yz = y * z;
    const FInt one = FInt::One;
    FSMatrix m;
    m.M11 = xx + c * (one - xx);
    m.M22 = yy + c * (one - yy);
    m.M33 = zz + c * (one - zz);
    // xy - c * xy stands for xy * (1 - c). Mirrored elements share this part and differ only in
    // the sign of the sine term.
    m.M12 = (xy - c * xy) + s * z;
    m.M21 = (xy - c * xy) - s * z;
    m.M13 = (xz - c * xz) - s * y;
    m.M31 = (xz - c * xz) + s * y;
    m.M23 = (yz - c * yz) + s * x;
    m.M32 = (yz - c * yz) - s * x;
    return m;
}

void FSMatrix::CreateFromAxisAngle(const Vector3d& axis, FInt angle, FSMatrix& result) {
    result = CreateFromAxisAngle(axis, angle);
}

// Rows of a meet columns of b. With row vectors the product applies a first and b second, so
// swapping the arguments changes the order of the turns.
FSMatrix FSMatrix::Multiply(const FSMatrix& a, const FSMatrix& b) {
    return {a.M11 * b.M11 + a.M12 * b.M21 + a.M13 * b.M31, a.M11 * b.M12 + a.M12 * b.M22 + a.M13 * b.M32,
            a.M11 * b.M13 + a.M12 * b.M23 + a.M13 * b.M33, a.M21 * b.M11 + a.M22 * b.M21 + a.M23 * b.M31,
            a.M21 * b.M12 + a.M22 * b.M22 + a.M23 * b.M32, a.M21 * b.M13 + a.M22 * b.M23 + a.M23 * b.M33,
            a.M31 * b.M11 + a.M32 * b.M21 + a.M33 * b.M31, a.M31 * b.M12 + a.M32 * b.M22 + a.M33 * b.M32,
            a.M31 * b.M13 + a.M32 * b.M23 + a.M33 * b.M33};
}

void FSMatrix::Multiply(const FSMatrix& matrix1, const FSMatrix& matrix2, FSMatrix& result) {
    result = Multiply(matrix1, matrix2);
}

FSMatrix FSMatrix::Multiply(const FSMatrix& m, FInt s) {
    return {m.M11 * s, m.M12 * s, m.M13 * s, m.M21 * s, m.M22 * s,
            m.M23 * s, m.M31 * s, m.M32 * s, m.M33 * s};
}

void FSMatrix::Multiply(const FSMatrix& matrix1, FInt scaleFactor, FSMatrix& result) {
    result = Multiply(matrix1, scaleFactor);
}

FSMatrix FSMatrix::Add(const FSMatrix& a, const FSMatrix& b) {
    return {a.M11 + b.M11, a.M12 + b.M12, a.M13 + b.M13, a.M21 + b.M21, a.M22 + b.M22,
            a.M23 + b.M23, a.M31 + b.M31, a.M32 + b.M32, a.M33 + b.M33};
}

void FSMatrix::Add(const FSMatrix& matrix1, const FSMatrix& matrix2, FSMatrix& result) {
    result = Add(matrix1, matrix2);
}

// For a rotation this is also the inverse, up to rounding, without any division.
FSMatrix FSMatrix::Transpose(const FSMatrix& m) {
    return {m.M11, m.M21, m.M31, m.M12, m.M22, m.M32, m.M13, m.M23, m.M33};
}

void FSMatrix::Transpose(const FSMatrix& matrix, FSMatrix& result) {
    result = Transpose(matrix);
}

// Three products along the falling diagonals minus three along the rising ones, each floored twice
// on the way.
FInt FSMatrix::Determinant() const {
    return (((M11 * M22) * M33 + (M12 * M23) * M31) + (M13 * M21) * M32) - (M31 * M22) * M13 -
           (M32 * M23) * M11 - (M33 * M21) * M12;
}

FSMatrix FSMatrix::Invert(const FSMatrix& m) {
    // One division serves all nine elements, so the rounding of d is carried into each. For a
    // diagonal of 3, 1, 1, d is 1/3 rounded, and the middle element becomes 3 times that rounded
    // value.
    const FInt d = FInt::One / m.Determinant();
    return {(m.M22 * m.M33 - m.M23 * m.M32) * d, (m.M13 * m.M32 - m.M33 * m.M12) * d,
            (m.M12 * m.M23 - m.M22 * m.M13) * d, (m.M23 * m.M31 - m.M21 * m.M33) * d,
            (m.M11 * m.M33 - m.M13 * m.M31) * d, (m.M13 * m.M21 - m.M11 * m.M23) * d,
            (m.M21 * m.M32 - m.M22 * m.M31) * d, (m.M12 * m.M31 - m.M11 * m.M32) * d,
            (m.M11 * m.M22 - m.M12 * m.M21) * d};
}

void FSMatrix::Invert(const FSMatrix& matrix, FSMatrix& result) {
    result = Invert(matrix);
}

FSMatrix FSMatrix::Inverse(const FSMatrix& m) {
    // K goes on the first factor, before any product, so ten more bits survive the floors. The
    // cofactors below carry the same factor 1024, which cancels in the quotient: a diagonal of 2,
    // 4, 4 gives det = 32 * 1024 and a first element of 16 * 1024 / (32 * 1024) = 1/2.
    const FInt det =
        (((((K(m.M11) * m.M22) * m.M33 - (K(m.M11) * m.M23) * m.M32) - (K(m.M12) * m.M21) * m.M33) +
          (K(m.M12) * m.M23) * m.M31) +
         (K(m.M13) * m.M21) * m.M32) -
        (K(m.M13) * m.M22) * m.M31;
    // The test sees the scaled and rounded determinant, and must come before the nine divisions by
    // it.
    if (det == FInt::Zero) {
        const FInt inf = FInt::PositiveInfinity;
        return {inf, inf, inf, inf, inf, inf, inf, inf, inf};
    }
    return {(K(m.M22) * m.M33 - K(m.M23) * m.M32) / det, (K(m.M13) * m.M32 - K(m.M33) * m.M12) / det,
            (K(m.M12) * m.M23 - K(m.M22) * m.M13) / det, (K(m.M23) * m.M31 - K(m.M21) * m.M33) / det,
            (K(m.M11) * m.M33 - K(m.M13) * m.M31) / det, (K(m.M13) * m.M21 - K(m.M11) * m.M23) / det,
            (K(m.M21) * m.M32 - K(m.M22) * m.M31) / det, (K(m.M12) * m.M31 - K(m.M11) * m.M32) / det,
            (K(m.M11) * m.M22 - K(m.M12) * m.M21) / det};
}

void FSMatrix::Inverse(const FSMatrix& matrix, FSMatrix& result) {
    result = Inverse(matrix);
}

Vector3d FSMatrix::eulerAngles() const {
    const FInt a = FSMath::Atan2(M32, M33) * FInt::Rad2Deg;
    // The root is never negative, which keeps this angle within -90 to 90 degrees. At either limit
    // the elements feeding the other two angles all shrink to about zero, and the split between
    // those angles is lost.
    const FInt b = FSMath::Atan2(-M31, FSMath::Sqrt(M32 * M32 + M33 * M33)) * FInt::Rad2Deg;
    const FInt c = FSMath::Atan2(M21, M11) * FInt::Rad2Deg;
    // The negation matches the row-vector layout: CreateRotationX of 30 degrees has M32 = -1/2, so
    // a is -30 and the result is 30.
    return Vector3d(a, b, c) * FInt(-1);
}

int32_t FSMatrix::GetHashCode() const {
    // XOR ignores position and cancels equal pairs, so a matrix and its transpose share a hash;
    // equality has to be decided by Equals.
    return M11.GetHashCode() ^ M12.GetHashCode() ^ M13.GetHashCode() ^ M21.GetHashCode() ^ M22.GetHashCode() ^
           M23.GetHashCode() ^ M31.GetHashCode() ^ M32.GetHashCode() ^ M33.GetHashCode();
}

std::string FSMatrix::ToString() const {
    const FInt elements[] = {M11, M12, M13, M21, M22, M23, M31, M32, M33};
    std::string text;
    for (const FInt e : elements) {
        // Empty text marks the first element, since every number adds at least one digit.
        if (!text.empty()) text += '|';
        text += std::to_string(e.RawValue());
    }
    return text;
}

}  // namespace naval
