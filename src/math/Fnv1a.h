#pragma once

// 64-bit FNV-1a over the eight bytes of a value, least significant first: the
// mix of every state hash of the battle.
//
// A zero byte only multiplies (h ^ 0 == h), so the zero bytes above a value's
// highest set byte fold into one multiplication by a power of the prime, and so
// does the last set byte's own. Most hashed fields are small numbers or flags,
// and their mix takes one multiplication instead of eight, with the very same
// result.

#include <array>
#include <bit>
#include <cstdint>

namespace naval::fnv1a {

inline constexpr uint64_t Offset = 14695981039346656037ULL;
inline constexpr uint64_t Prime = 1099511628211ULL;

// Prime to the powers 0 … 8.
inline constexpr std::array<uint64_t, 9> PrimePowers = [] {
    std::array<uint64_t, 9> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * Prime;
    return p;
}();

// The textbook form, byte by byte (the reference the fast form is tested against).
constexpr uint64_t MixBytewise(uint64_t hash, uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (v >> (8 * i)) & 0xFF;
        hash *= Prime;
    }
    return hash;
}

constexpr uint64_t Mix(uint64_t hash, uint64_t v) {
    if (v == 0) return hash * PrimePowers[8];
    // Bytes up to and including the highest non-zero one.
    const int bytes = (64 - std::countl_zero(v) + 7) / 8;
    for (int i = 1; i < bytes; ++i) {
        hash ^= v & 0xFF;
        hash *= Prime;
        v >>= 8;
    }
    return (hash ^ v) * PrimePowers[static_cast<std::size_t>(9 - bytes)];
}

}  // namespace naval::fnv1a
