/*
 * Creates, blends, measures and applies fixed-point rotations stored as (x, y, z, w). Public
 * angles are in degrees, except for CreateFromYawPitchRoll, which takes radians; Euler converts
 * and hands over to it. LookRotation goes through an FSMatrix frame that CreateFromMatrix then
 * turns into a quaternion. Since q and -q are the same rotation, both slerps and RotateTowards
 * flip a sign when the dot product is negative, to follow the shorter arc. Applying a quaternion
 * to a vector assumes unit length and does not normalise.
 */
#include "math/FSQuaternion.h"

#include <cstdio>

#include "math/FSMath.h"
#include "math/FSMatrix.h"

namespace naval {

namespace {

// Doubles by shifting the raw bits, which needs no rounding. The shift is done unsigned so that a
// value too large to double wraps instead of being a signed overflow.
constexpr FInt Twice(FInt v) {
    return FInt::FromRaw(static_cast<int64_t>(static_cast<uint64_t>(v.RawValue()) << 1));
}

constexpr FInt MinusOne = FInt(-1);
constexpr FInt Deg180 = FInt(180);

// Weighted sum from * w1 + to * w2, component by component.
FSQuaternion Blend(const FSQuaternion& from, FInt w1, const FSQuaternion& to, FInt w2) {
    // The sum is not normalised; the length of the result depends on the weights the caller
    // picked.
    return {from.x * w1 + to.x * w2, from.y * w1 + to.y * w2, from.z * w1 + to.z * w2,
            from.w * w1 + to.w * w2};
}

}  // namespace

FSQuaternion FSQuaternion::Euler(FInt x, FInt y, FInt z) {
    // The order of arguments changes here: yaw turns about y, pitch about x and roll about z.
    return CreateFromYawPitchRoll(y * FInt::Deg2Rad, x * FInt::Deg2Rad, z * FInt::Deg2Rad);
}

FSQuaternion FSQuaternion::Euler(const Vector3d& eulerAngles) {
    return Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z);
}

// Writes out the product yaw * pitch * roll of three single-axis quaternions, so a vector is
// rolled first, then pitched, then yawed. Half angles are used because a quaternion holds the sine
// and cosine of half the turn. A yaw of 180 degrees alone has sy = 1 and cy = 0, which gives (0,
// 1, 0, 0).
FSQuaternion FSQuaternion::CreateFromYawPitchRoll(FInt yaw, FInt pitch, FInt roll) {
    const FInt sr = FInt::Sin(roll * FInt::Half), cr = FInt::Cos(roll * FInt::Half);
    const FInt sp = FInt::Sin(pitch * FInt::Half), cp = FInt::Cos(pitch * FInt::Half);
    const FInt sy = FInt::Sin(yaw * FInt::Half), cy = FInt::Cos(yaw * FInt::Half);
    return {(cy * sp) * cr + (sy * cp) * sr, (sy * cp) * cr - (cy * sp) * sr, (cy * cp) * sr - (sy * sp) * cr,
            (cy * cp) * cr + (sy * sp) * sr};
}

void FSQuaternion::CreateFromYawPitchRoll(FInt yaw, FInt pitch, FInt roll, FSQuaternion& result) {
    result = CreateFromYawPitchRoll(yaw, pitch, roll);
}

Vector3d FSQuaternion::eulerAngles() const {
    const FInt one = FInt::One;
    const FInt t0 = one - Twice(y * y + z * z);
    const FInt t1 = Twice(x * y - w * z);
    FInt t2 = -Twice(x * z + w * y);
    const FInt t3 = Twice(y * z - w * x);
    const FInt t4 = one - Twice(x * x + y * y);
    // Rounding can carry t2 slightly past 1 or -1, where the arcsine has no value, so it is
    // clamped before the call below.
    if (t2 > one) t2 = one;
    if (t2 < -one) t2 = -one;
    const FInt a = FInt::Atan2(t3, t4) * FInt::Rad2Deg;
    const FInt b = FInt::Asin(t2) * FInt::Rad2Deg;
    const FInt c = FInt::Atan2(t1, t0) * FInt::Rad2Deg;
    FInt yaw = b * MinusOne;
    // The arcsine only knows -90 .. 90. When the turned forward axis points
    // backward (t4 < 0) the yaw lies beyond that range: mirror it about 90.
    if (t4 < FInt::Zero) yaw = yaw >= FInt::Zero ? Deg180 - yaw : -Deg180 - yaw;
    return {a * MinusOne, yaw, c * MinusOne};
}

FSQuaternion FSQuaternion::LookRotation(const Vector3d& forward) {
    return LookRotation(forward, Vector3d::up);
}

FSQuaternion FSQuaternion::LookRotation(const Vector3d& forward, const Vector3d& upwards) {
    // The vectors must not be parallel: the frame then has zero rows and is no rotation that
    // CreateFromMatrix could convert.
    return CreateFromMatrix(FSMatrix::LookAt(forward, upwards));
}

// Expects a rotation in FSMatrix's row-vector layout, which sets the order of the differences such
// as M23 - M32. Each branch takes a square root for one component and gets the others by dividing
// by it, so the branch is chosen to keep that divisor well away from zero.
FSQuaternion FSQuaternion::CreateFromMatrix(const FSMatrix& m) {
    const FInt one = FInt::One, half = FInt::Half;
    const FInt tr = (m.M11 + m.M22) + m.M33;
    if (tr > FInt::Zero) {
        // n is twice w. For the identity the trace is 3, so n = 2, k = 0.25 and w = 1.
        const FInt n = FInt::Sqrt(tr + one);
        const FInt k = half / n;
        return {(m.M23 - m.M32) * k, (m.M31 - m.M13) * k, (m.M12 - m.M21) * k, n * half};
    }
    if (m.M11 >= m.M22 && m.M11 >= m.M33) {
        // Here n is twice x, the largest of the vector components. A half turn about x has the
        // diagonal (1, -1, -1), so n = 2 and x = 1, where the first branch would have divided by
        // zero.
        const FInt n = FInt::Sqrt(((one + m.M11) - m.M22) - m.M33);
        const FInt k = half / n;
        return {half * n, (m.M12 + m.M21) * k, (m.M13 + m.M31) * k, (m.M23 - m.M32) * k};
    }
    // A tie between M22 and M33 falls through to the z branch, which serves equally well as both
    // components are then the same size.
    if (m.M22 > m.M33) {
        const FInt n = FInt::Sqrt(((one + m.M22) - m.M11) - m.M33);
        const FInt k = half / n;
        return {(m.M21 + m.M12) * k, half * n, (m.M32 + m.M23) * k, (m.M31 - m.M13) * k};
    }
    const FInt n = FInt::Sqrt(((one + m.M33) - m.M11) - m.M22);
    const FInt k = half / n;
    return {(m.M31 + m.M13) * k, (m.M32 + m.M23) * k, half * n, (m.M12 - m.M21) * k};
}

void FSQuaternion::CreateFromMatrix(const FSMatrix& matrix, FSQuaternion& result) {
    result = CreateFromMatrix(matrix);
}

// Unlike Slerp it does not clamp t, so values outside 0 .. 1 extrapolate.
FSQuaternion FSQuaternion::Slerp2(const FSQuaternion& from, const FSQuaternion& to, FInt t) {
    const FInt d = Dot(from, to);
    const FInt ad = d < FInt::Zero ? -d : d;
    FInt w1, w2;
    // Close to equal rotations the sine in the divisor becomes small, so plain linear weights take
    // over. Their result is not normalised and can be slightly shorter than 1.
    if (FInt::One - ad < FInt::EN1) {
        w1 = FInt::One - t;
        w2 = t;
    } else {
        const FInt theta = FSMath::Acos(ad);
        const FInt r = FInt::One / FSMath::Sin(theta);
        w1 = FSMath::Sin((FInt::One - t) * theta) * r;
        w2 = FSMath::Sin(t * theta) * r;
    }
    // Negating the weight has the same effect as negating to, without a copy. The angle was
    // already taken from the absolute dot product, so both steps belong together.
    if (d < FInt::Zero) w2 = -w2;
    return Blend(from, w1, to, w2);
}

FSQuaternion FSQuaternion::Slerp(const FSQuaternion& from, const FSQuaternion& to, FInt t) {
    t = FSMath::Clamp(t, FInt::Zero, FInt::One);
    // A copy is needed because the sign may have to change and to is const.
    FSQuaternion target = to;
    FInt d = Dot(from, target);
    if (d < FInt::Zero) {
        target = Multiply(target, MinusOne);
        d = -d;
    }
    const FInt theta = FInt::Acos(d);
    const FInt sinTheta = FInt::Sin(theta);
    // Equal rotations: the sine weights would all be 0 and 1/0 is -1, which
    // collapses the result to zero. Blend linearly instead.
    if (sinTheta == FInt::Zero) return Blend(from, FInt::One - t, target, t);
    return Multiply(
        Multiply(from, FInt::Sin((FInt::One - t) * theta)) + Multiply(target, FInt::Sin(t * theta)),
        FInt::One / sinTheta);
}

FSQuaternion FSQuaternion::RotateTowards(const FSQuaternion& from, const FSQuaternion& to,
                                         FInt maxDegreesDelta) {
    FSQuaternion target = to;
    FInt d = Dot(from, target);
    if (d < FInt::Zero) {
        target = Multiply(target, MinusOne);
        d = -d;
    }
    // The dot product of unit quaternions is the cosine of half the angle between the rotations,
    // so h is that half and theta the full angle compared with the limit.
    const FInt h = FInt::Acos(d);
    const FInt theta = Twice(h);
    const FInt m = maxDegreesDelta * FInt::Deg2Rad;
    // With a limit of zero or more this also catches theta = 0 before the division below. The
    // returned target may be the negated form of to, which is the same rotation.
    if (m >= theta) return target;
    // The share of the way to go: 90 degrees apart with a limit of 30 gives t = 1/3, and the slerp
    // weights are sin 30 / sin 45 and sin 15 / sin 45.
    const FInt t = m / theta;
    return Multiply(Multiply(from, FInt::Sin((FInt::One - t) * h)) + Multiply(target, FInt::Sin(t * h)),
                    FInt::One / FInt::Sin(h));
}

FSQuaternion FSQuaternion::Lerp(const FSQuaternion& a, const FSQuaternion& b, FInt t) {
    return LerpUnclamped(a, b, FSMath::Clamp(t, FInt::Zero, FInt::One));
}

// Keeps the sign of b, unlike Slerp, so a negative dot product leads along the longer arc.
// Normalising is needed because the straight line between two unit quaternions runs inside the
// sphere: halfway between perpendicular ones the length is only about 0.707.
FSQuaternion FSQuaternion::LerpUnclamped(const FSQuaternion& a, const FSQuaternion& b, FInt t) {
    FSQuaternion r = Multiply(a, FInt::One - t) + Multiply(b, t);
    r.Normalize();
    return r;
}

FSQuaternion FSQuaternion::AngleAxis(FInt angle, const Vector3d& axis) {
    // The factor changes only the length, which Normalize removes again, so axis may have a length
    // other than 1. It still takes part in the rounding.
    Vector3d v = axis * FInt::Deg2Rad;
    v.Normalize();
    const FInt h = (angle * FInt::Deg2Rad) * FInt::Half;
    const FInt s = FInt::Sin(h), c = FInt::Cos(h);
    return {v.x * s, v.y * s, v.z * s, c};
}

// Adding the product of the lengths to the dot product gives, after normalising, the half-angle
// quaternion without trigonometry. From +x to +y the cross product is (0, 0, 1) and w is 1, which
// normalises to 90 degrees about z. Exactly opposite vectors make the cross product and w zero, so
// no axis can be derived from them.
FSQuaternion FSQuaternion::FromToRotation(const Vector3d& fromVector, const Vector3d& toVector) {
    const Vector3d c = Vector3d::Cross(fromVector, toVector);
    const FInt d = Vector3d::Dot(fromVector, toVector);
    const FInt w = FInt::Sqrt(fromVector.sqrMagnitude() * toVector.sqrMagnitude()) + d;
    FSQuaternion q(c.x, c.y, c.z, w);
    q.Normalize();
    return q;
}

FInt FSQuaternion::Angle(const FSQuaternion& a, const FSQuaternion& b) {
    const FSQuaternion r = b * Inverse(a);
    const FInt g = Twice(FInt::Acos(r.w)) * FInt::Rad2Deg;
    // Doubling the arccosine can give up to 360 degrees, so the result is folded to the shorter
    // way round: w = -0.5 gives 240, returned as 120.
    return g > Deg180 ? FInt(360) - g : g;
}

void FSQuaternion::Normalize() {
    *this = Normalize(*this);
}

FSQuaternion FSQuaternion::Normalize(const FSQuaternion& q) {
    const FInt n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    const FInt k = FInt::One / FInt::Sqrt(n);
    return Multiply(q, k);
}

FSQuaternion FSQuaternion::Inverse(const FSQuaternion& rotation) {
    const FSQuaternion& q = rotation;
    const FInt n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // Dividing by the squared length makes this correct for quaternions that are not normalised:
    // (0, 0, 0, 2) gives (0, 0, 0, 0.5).
    return Multiply(Conjugate(rotation), FInt::One / n);
}

// Expands the rotation matrix in place, with the same terms as FSMatrix4x4::TRS at unit scale. A
// quaternion that is not unit length distorts the vector as well as turning it.
Vector3d operator*(const FSQuaternion& quat, const Vector3d& vec) {
    const FInt x2 = Twice(quat.x), y2 = Twice(quat.y), z2 = Twice(quat.z);
    const FInt xx = quat.x * x2, yy = quat.y * y2, zz = quat.z * z2;
    const FInt xy = quat.x * y2, xz = quat.x * z2, yz = quat.y * z2;
    const FInt wx = quat.w * x2, wy = quat.w * y2, wz = quat.w * z2;
    const FInt one = FInt::One;
    return {(one - (yy + zz)) * vec.x + (xy - wz) * vec.y + (xz + wy) * vec.z,
            (xy + wz) * vec.x + (one - (xx + zz)) * vec.y + (yz - wx) * vec.z,
            (xz - wy) * vec.x + (yz + wx) * vec.y + (one - (xx + yy)) * vec.z};
}

// One decimal is meant for reading only: 0.7071 prints as 0.7, so different rotations can share a
// text.
std::string FSQuaternion::ToString() const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f, %.1f)", static_cast<double>(x.ToFloat()),
                  static_cast<double>(y.ToFloat()), static_cast<double>(z.ToFloat()),
                  static_cast<double>(w.ToFloat()));
    return buffer;
}

}  // namespace naval
