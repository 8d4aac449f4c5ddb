/*
 * Holds four fixed-point numbers with exact comparison and a one-way conversion to the engine's
 * float vector; it offers no arithmetic.
 */
#pragma once

#include "math/FInt.h"
#include "platform/engine/Vector4.h"

namespace naval {

// Four FInt values (the fan parameters of a hit volume).
struct Vector4d {
    FInt x;
    FInt y;
    FInt z;
    FInt w;

    static const Vector4d zero, one;

    constexpr Vector4d() = default;
    constexpr Vector4d(FInt x_, FInt y_, FInt z_, FInt w_) : x(x_), y(y_), z(z_), w(w_) {}

    // A float keeps 24 significant bits, so a component that needs more is changed by this
    // conversion.
    Vector4 ToVector4() const { return {x.ToFloat(), y.ToFloat(), z.ToFloat(), w.ToFloat()}; }

    friend constexpr bool operator==(const Vector4d&, const Vector4d&) = default;
};

inline constexpr Vector4d Vector4d::zero{FInt::Zero, FInt::Zero, FInt::Zero, FInt::Zero};
inline constexpr Vector4d Vector4d::one{FInt::One, FInt::One, FInt::One, FInt::One};

}  // namespace naval
