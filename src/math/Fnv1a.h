#pragma once

// 64-bit FNV-1a over the eight bytes of a value, least significant first: the
// mix of every state hash of the battle.
//
// A zero byte only multiplies (h ^ 0 == h), so every run of zero bytes, and the
// set byte before it, folds into one multiplication by a power of the prime.
// Most hashed fields are small numbers, flags or whole fixed-point numbers (low
// four bytes zero), and their mix takes one or two multiplications instead of
// eight, with the very same result.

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

[[gnu::always_inline]] constexpr uint64_t Mix(uint64_t hash, uint64_t v) {
    // No set byte but the lowest (zeros, flags, ids, counts: most of what a state hash adds).
    if (v < 0x100) return (hash ^ v) * PrimePowers[8];
    // Zero bytes below the lowest set one only multiply: one product for all of them.
    int skip = std::countr_zero(v) >> 3;
    if (skip != 0) hash *= PrimePowers[static_cast<std::size_t>(skip)];
    v >>= 8 * skip;
    int left = 8 - skip;  // bytes still to mix, the set one in v's low byte among them
    for (;;) {
        hash ^= v & 0xFF;
        v >>= 8;
        if (v == 0) return hash * PrimePowers[static_cast<std::size_t>(left)];
        if ((v & 0xFF) != 0) {
            // The next byte is set as well (most values of many bytes): this byte's product alone.
            hash *= Prime;
            --left;
            continue;
        }
        // This byte's product and the zero bytes up to the next set one, in one.
        skip = std::countr_zero(v) >> 3;
        hash *= PrimePowers[static_cast<std::size_t>(skip + 1)];
        v >>= 8 * skip;
        left -= skip + 1;
    }
}

}  // namespace naval::fnv1a
