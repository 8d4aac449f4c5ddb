/*
 * Evaluates range limits and curves on fixed-point scalars, keeping no state. SmoothStep runs
 * through Clamp into Hermite, and both cubics build their coefficients with Times, so only the
 * products with powers of s are floored. Absolute is just declared here; its body sits with the
 * matrix code.
 */
#pragma once

// Scalar helpers over FInt: limits, interpolation and pass-throughs to the FInt
// square root and trigonometry. Every product is the FInt product (floor).

#include "math/FInt.h"

namespace naval {

struct FSMatrix;

class FSMath {
public:
    static constexpr FInt Pi = FInt::Pi;
    static constexpr FInt PiOver2 = FInt::PiOver2;
    static constexpr FInt Epsilon = FInt::Epsilon;
    static constexpr FInt Deg2Rad = FInt::Deg2Rad;
    static constexpr FInt Rad2Deg = FInt::Rad2Deg;

    static constexpr FInt Max(FInt a, FInt b) { return a > b ? a : b; }
    static constexpr FInt Min(FInt a, FInt b) { return a < b ? a : b; }
    // max is applied first, so min wins when min > max.
    static constexpr FInt Clamp(FInt value, FInt min, FInt max) {
        FInt result = value > max ? max : value;
        return result < min ? min : result;
    }
    // amount is not limited to 0..1: a value of 2 lands as far beyond b as b lies from a.
    static constexpr FInt Lerp(FInt a, FInt b, FInt amount) { return a + (b - a) * amount; }
    // p1 keeps the weight 1 - amount1 - amount2, so two zero amounts return p1.
    static constexpr FInt Barycentric(FInt p1, FInt p2, FInt p3, FInt amount1, FInt amount2) {
        return p1 + (p2 - p1) * amount1 + (p3 - p1) * amount2;
    }
    static constexpr FInt Hermite(FInt p1, FInt t1, FInt p2, FInt t2, FInt s) {
        // Both ends return their control value before any product is formed, whatever the tangents
        // are.
        if (s == FInt::Zero) return p1;
        if (s == FInt::One) return p2;
        const FInt s2 = s * s;
        const FInt s3 = s * s2;
        const FInt c2 = Times(p2, 3) - Times(p1, 3) - Times(t1, 2) - t2;
        const FInt c3 = Times(p1, 2) - Times(p2, 2) + t1 + t2;
        return p1 + t1 * s + c2 * s2 + c3 * s3;
    }
    static constexpr FInt SmoothStep(FInt a, FInt b, FInt amount) {
        return Hermite(a, FInt::Zero, b, FInt::Zero, Clamp(amount, FInt::Zero, FInt::One));
    }
    static constexpr FInt CatmullRom(FInt p1, FInt p2, FInt p3, FInt p4, FInt s) {
        const FInt s2 = s * s;
        const FInt s3 = s * s2;
        // This is twice the curve value, which keeps the coefficients whole; the shift below
        // halves it. With points 0, 1, 2, 3 and s = 1/2 the square and cube terms cancel, the sum
        // is 2 + 2 * 1/2 = 3, and the result is 1.5.
        const FInt sum = Times(p2, 2) + (p3 - p1) * s + (Times(p1, 2) - Times(p2, 5) + Times(p3, 4) - p4) * s2 +
                         (Times(p2, 3) - p1 - Times(p3, 3) + p4) * s3;
        return FInt::FromRaw(sum.RawValue() >> 1);
    }

    static FInt Sqrt(FInt x) { return FInt::Sqrt(x); }
    static FInt Sin(FInt x) { return FInt::Sin(x); }
    static FInt Tan(FInt x) { return FInt::Tan(x); }
    static FInt Asin(FInt x) { return FInt::Asin(x); }
    static FInt Acos(FInt x) { return FInt::Acos(x); }
    static FInt Atan2(FInt y, FInt x) { return FInt::Atan2(y, x); }
    static constexpr FInt Abs(FInt x) { return FInt::Abs(x); }
    static constexpr FInt Round(FInt x) { return FInt::Round(x); }

    // Every element replaced by its Abs.
    static void Absolute(const FSMatrix& matrix, FSMatrix& result);

private:
    // Exact whole-number multiple of a raw value, wrapping.
    static constexpr FInt Times(FInt v, int k) {
        // Unsigned arithmetic makes an overflow wrap where a signed product would be undefined;
        // negative values still get the right two's complement bits.
        return FInt::FromRaw(static_cast<int64_t>(static_cast<uint64_t>(v.RawValue()) * static_cast<uint64_t>(k)));
    }
};

}  // namespace naval
