#pragma once

// Rescaling used by vector normalisation when the squared length does not
// register in FInt; both vector types share it.

#include <bit>
#include <cstdint>

#include "math/FInt.h"

namespace naval::detail {

inline uint64_t RawMagnitude(FInt v) {
    const int64_t r = v.RawValue();
    return r < 0 ? 0 - static_cast<uint64_t>(r) : static_cast<uint64_t>(r);
}

// Shift that brings the largest magnitude (non-zero) into [2^30, 2^31).
inline int ScaleShift(uint64_t largestMagnitude) { return 30 - (63 - std::countl_zero(largestMagnitude)); }

// Scales by 2^shift; a negative shift scales down. Same shift on every
// component keeps the direction.
inline FInt ScaleByShift(FInt v, int shift) {
    if (shift < 0) return FInt::FromRaw(v.RawValue() >> -shift);
    return FInt::FromRaw(v.RawValue() * (int64_t{1} << shift));
}

}  // namespace naval::detail
