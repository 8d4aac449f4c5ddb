/*
 * Converts between quaternions, axis angles and Euler angles in degrees, and measures the angle
 * between two rotations. Euler composes three AngleAxis turns, and eulerAngles undoes that order
 * by reading terms of the rotation matrix, so the two must change together.
 */
#include "platform/engine/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace naval {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

float Wrap360(float deg) {
    // fmod keeps the sign, so -90 needs the added 360 to become 270. A tiny negative plus 360 can
    // round to 360 itself, which the last test turns into 0.
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float len = axis.magnitude();
    if (len == 0.0f) return identity();
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of q = qy * qx * qz on the rotation matrix.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: fold z into y.
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        // Near x = 90 or -90 the rotation fixes only a mix of y and z, so one of them can be
        // chosen freely.
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; rounding may push
    // it above 1, where acos gives NaN.
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * kRadToDeg;
}

}  // namespace naval
