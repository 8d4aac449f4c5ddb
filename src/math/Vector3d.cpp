/*
 * Holds the Vector3d functions that need Vector2d's full definition or the rescaling helpers,
 * along with the angle and the text form.
 */
#include "math/Vector3d.h"

#include <algorithm>
#include <cstdio>

#include "math/Vector2d.h"
#include "math/VectorScaling.h"

namespace naval {

Vector3d Vector3d::NormalizeShort(const Vector3d& v) {
    const uint64_t largest =
        std::max({detail::RawMagnitude(v.x), detail::RawMagnitude(v.y), detail::RawMagnitude(v.z)});
    if (largest == 0) return v;
    const int shift = detail::ScaleShift(largest);
    // The components share one shift, or the direction would turn. Raw (-2, 1, 3) gets shift 29
    // and becomes (-0.25, 0.125, 0.375).
    const Vector3d scaled(detail::ScaleByShift(v.x, shift), detail::ScaleByShift(v.y, shift),
                          detail::ScaleByShift(v.z, shift));
    const FInt length = FInt::Sqrt(scaled.sqrMagnitude());
    if (length == FInt::Zero) return zero;
    const FInt f = FInt::One / length;
    return {scaled.x * f, scaled.y * f, scaled.z * f};
}

FInt Vector3d::Angle(const Vector3d& a, const Vector3d& b) {
    const FInt d = Dot(Normalize(a), Normalize(b));
    return FInt::Acos(d) * FInt::Rad2Deg;
}

Vector2d Vector3d::ToVector2d() const { return Vector2d(x, z); }

std::string Vector3d::ToString() const {
    // The longest value, -2147483648.0, takes 13 characters, so the whole text needs at most 45
    // and fits.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", static_cast<double>(x.ToFloat()),
                  static_cast<double>(y.ToFloat()), static_cast<double>(z.ToFloat()));
    return buffer;
}

}  // namespace naval
