#pragma once

// Rotation and rigid pose of the physics plane, with the few vector helpers
// the engine needs beyond Vector2d. All FInt; nothing here rounds differently
// on another machine.

#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval::physics {

inline constexpr FInt Cross(Vector2d a, Vector2d b) {
    return a.x * b.y - a.y * b.x;
}
// w x v for a scalar angular rate w.
inline constexpr Vector2d Cross(FInt w, Vector2d v) {
    return {-w * v.y, w * v.x};
}

// Length of v from the exact sum of the raw squares, rounded down. Unlike
// FInt::Sqrt of an FInt square it neither wraps nor throws for long vectors.
inline FInt Length(Vector2d v) {
    const auto magnitude = [](FInt f) {
        const int64_t r = f.RawValue();
        return static_cast<unsigned __int128>(r < 0 ? 0 - static_cast<uint64_t>(r)
                                                    : static_cast<uint64_t>(r));
    };
    const unsigned __int128 x = magnitude(v.x);
    const unsigned __int128 y = magnitude(v.y);
    unsigned __int128 n = x * x + y * y;  // below 2^127
    unsigned __int128 root = 0;
    unsigned __int128 bit = static_cast<unsigned __int128>(1) << 126;
    while (bit > n) bit >>= 2;
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    const unsigned __int128 limit = static_cast<unsigned __int128>(FInt::MaxValue.RawValue());
    return FInt::FromRaw(static_cast<int64_t>(root > limit ? limit : root));
}

// Sign of (b - a) x (c - a), exact on the raw values so that outline work
// (hulls, splitting) does not hinge on how FInt products round. Coordinates
// far outside any map fall back to the FInt cross product.
inline int Orient(Vector2d a, Vector2d b, Vector2d c) {
    const __int128 abx = static_cast<__int128>(b.x.RawValue()) - a.x.RawValue();
    const __int128 aby = static_cast<__int128>(b.y.RawValue()) - a.y.RawValue();
    const __int128 acx = static_cast<__int128>(c.x.RawValue()) - a.x.RawValue();
    const __int128 acy = static_cast<__int128>(c.y.RawValue()) - a.y.RawValue();
    constexpr __int128 kLimit = static_cast<__int128>(1) << 62;
    const auto small = [](__int128 v) { return v < kLimit && v > -kLimit; };
    if (small(abx) && small(aby) && small(acx) && small(acy)) {
        const __int128 cross = abx * acy - aby * acx;
        return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    }
    return FInt::Sign(Cross(b - a, c - a));
}

// Cosine and sine of an angle, taken from the FInt tables once per change.
struct Rot {
    FInt c = FInt::One;
    FInt s = FInt::Zero;

    static Rot FromAngle(FInt radians) {
        if (radians == FInt::Zero) return {};
        return {FInt::Cos(radians), FInt::Sin(radians)};
    }
    constexpr Vector2d Apply(Vector2d v) const { return {c * v.x - s * v.y, s * v.x + c * v.y}; }
    constexpr Vector2d ApplyInverse(Vector2d v) const { return {c * v.x + s * v.y, -s * v.x + c * v.y}; }
};

struct Pose {
    Vector2d p;
    Rot q;

    constexpr Vector2d Apply(Vector2d v) const { return q.Apply(v) + p; }
    constexpr Vector2d ApplyInverse(Vector2d v) const { return q.ApplyInverse(v - p); }
};

// Axis-aligned box; a point is a box with lower == upper.
struct Aabb {
    Vector2d lower;
    Vector2d upper;

    constexpr bool Overlaps(const Aabb& o) const {
        return lower.x <= o.upper.x && o.lower.x <= upper.x && lower.y <= o.upper.y && o.lower.y <= upper.y;
    }
};

}  // namespace naval::physics
