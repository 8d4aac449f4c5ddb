/*
 * Holds the Vector2d functions that need Vector3d's full definition or the rescaling helpers,
 * along with the angle and the text form.
 */
#include "math/Vector2d.h"

#include <algorithm>

#include "math/Vector3d.h"
#include "math/VectorScaling.h"

namespace naval {

Vector2d Vector2d::NormalizeShort(Vector2d v) {
    // A zero squared length means both magnitudes are below 2^16 raw, or (far
    // outside the battlefield) that the square wrapped.
    const uint64_t largest = std::max(detail::RawMagnitude(v.x), detail::RawMagnitude(v.y));
    if (largest == 0) return v;
    // The larger component moves to between a quarter and a half, where its square registers and
    // the sum cannot overflow. Raw (-3, 4) gets shift 28 and becomes (-0.1875, 0.25); the length
    // is 0.3125, its reciprocal 3.2, the result about (-0.6, 0.8).
    const int shift = detail::ScaleShift(largest);
    const Vector2d scaled(detail::ScaleByShift(v.x, shift), detail::ScaleByShift(v.y, shift));
    const FInt length = FInt::Sqrt(DistanceSquared(scaled, zeroVector));
    if (length == FInt::Zero) return zeroVector;
    const FInt f = FInt(1) / length;
    return {scaled.x * f, scaled.y * f};
}

FInt Vector2d::Angle(Vector2d a, Vector2d b) {
    // A zero vector normalises to zero, so d is 0 and the answer is the same as for perpendicular
    // vectors, about 90 degrees.
    const FInt d = Dot(Normalize(a), Normalize(b));
    return FInt::Acos(d) * FInt::Rad2Deg;
}

Vector3d Vector2d::ToVector3d() const { return Vector3d(x, FInt::Zero, y); }

Vector3d Vector2d::ToVector3d(FInt height) const { return Vector3d(x, height, y); }

std::string Vector2d::ToString() const {
    std::string text;
    text.append("(").append(x.ToString()).append(", ").append(y.ToString()).append(")");
    return text;
}

}  // namespace naval
