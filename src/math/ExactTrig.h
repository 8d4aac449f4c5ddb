#pragma once

// ExactTrig: builds FInt's sine, tangent and arc-cosine tables in integer arithmetic alone.
//
// Each table entry is defined as the truncated raw value of a double: the double that a
// correctly rounding math library returns for sin, tan or acos of a given double argument.
// Computing that double ourselves (126-bit fixed point, then round to nearest even at 53 bits)
// makes the tables the same bits on every compiler, processor and C library; the platform's
// libm is never consulted, because libms that round differently in the last place (musl,
// Bionic, Apple's, MSVC's) would split a room of mixed devices.
//
// Most entries are settled in 64-bit fixed point, where the error bound shows that no rounding
// boundary of the entry lies near the value; only the few that it cannot settle take the 126-bit
// path.

#include <cstdint>

namespace naval {

class ExactTrig {
  public:
    // 126-bit fixed point: raw 2^126 is 1.0; values below 4.
    using Fixed = unsigned __int128;
    static constexpr int FRACTION_BITS = 126;
    static constexpr Fixed ONE = static_cast<Fixed>(1) << FRACTION_BITS;
    // π/2 to 126 fraction bits (floor).
    static const Fixed HALF_PI;

    struct SinCosResult {
        Fixed sin;
        Fixed cos;
    };

    // Fills the three LUT_SIZE tables. Returns how many entries the working precision could not
    // settle (an entry whose exact value lies too close to a rounding boundary): 0 for these
    // tables; any other count is a defect of the builder, reported rather than hidden.
    static int BuildLuts(int64_t* sinLut, int64_t* acosLut, int64_t* tanLut);

    // Entry i (1 … LUT_SIZE − 2) of each table by the 126-bit path alone.
    struct Entries {
        int64_t sin;
        int64_t acos;
        int64_t tan;
    };
    static Entries ExactEntries(int i);

    // sin and cos of an angle in 0 … π/2 (fixed point), each within some ten units of 2^-126.
    static SinCosResult SinCos(Fixed angle);
    // The angle in 0 … π/2 whose cosine is value (fixed point, 0 … 1).
    static Fixed Acos(Fixed value);

    // The double nearest value × 2^exponent (ties to even), scaled by 2^32 and truncated: the
    // raw FInt a libm result would convert to. value must be below 2^64 × 2^-exponent.
    static int64_t TruncatedDoubleRaw(Fixed value, int exponent);

    // The table arguments, exactly as IEEE arithmetic forms them, as fixed point:
    // ((i × 3.141592653589793) × 0.5) / 205886.0 in double precision, and the single-precision
    // quotient i / 205886.
    static Fixed LutAngle(int i);
    static Fixed LutCosine(int i);

    // Multiplication in fixed point, below 4: the exact product less at most 2 units (the low
    // halves' product is left out).
    static Fixed Mul(Fixed a, Fixed b) {
        const uint64_t a1 = static_cast<uint64_t>(a >> 64), a0 = static_cast<uint64_t>(a);
        const uint64_t b1 = static_cast<uint64_t>(b >> 64), b0 = static_cast<uint64_t>(b);
        const Fixed p01 = static_cast<Fixed>(a0) * b1, p10 = static_cast<Fixed>(a1) * b0;
        const Fixed mid = static_cast<Fixed>(static_cast<uint64_t>(p01)) + static_cast<uint64_t>(p10);
        const Fixed hi = static_cast<Fixed>(a1) * b1 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
        return (hi << (128 - FRACTION_BITS)) | (static_cast<uint64_t>(mid) >> (FRACTION_BITS - 64));
    }
};

}  // namespace naval
