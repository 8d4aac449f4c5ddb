#pragma once

// The mix of every state hash of the battle.
//
// Each value, in the order it is added, is multiplied with a key of its own position (a full
// 128-bit product folded to 64 bits), and the products are summed; the sum and the number of
// values are mixed once at the end. No product waits for another, so a long walk runs at the
// processor's multiply rate rather than at one multiplication's latency per value (byte-wise
// FNV-1a waited for up to eight), and the position in each key keeps the order: the same values
// in another order, or one value more, give another hash. Integer arithmetic only: every build
// and machine gives the same bits.

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace naval::statemix {

inline constexpr uint64_t Seed = 0x243f6a8885a308d3ULL;  // the first fraction digits of pi
// Odd: the keys of 2^64 positions in a row all differ.
inline constexpr uint64_t Step = 0x9e3779b97f4a7c15ULL;
inline constexpr uint64_t Multiplier = 0xbf58476d1ce4e5b9ULL;

// The 128-bit product of a and b, its halves xored.
[[gnu::always_inline]] constexpr uint64_t Fold(uint64_t a, uint64_t b) {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    // At run time the halves come straight from the one multiplication into two registers: GCC
    // keeps a 128-bit product as a pair it often stores to the stack and loads back before the
    // xor, several such spills in a walk that has many products on the way at once.
    if (!std::is_constant_evaluated()) {
        uint64_t low, high;
        asm("mulq %3" : "=a"(low), "=d"(high) : "%0"(a), "rm"(b) : "cc");
        return low ^ high;
    }
#endif
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(p) ^ static_cast<uint64_t>(p >> 64);
}

// Every bit of v reaches every bit of the result (the finaliser of MurmurHash3).
[[gnu::always_inline]] constexpr uint64_t Avalanche(uint64_t v) {
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdULL;
    v ^= v >> 33;
    v *= 0xc4ceb9fe1a85ec53ULL;
    v ^= v >> 33;
    return v;
}

// The product a value at the position of `key` adds.
[[gnu::always_inline]] constexpr uint64_t Term(uint64_t v, uint64_t key) {
    return Fold(v ^ key, key ^ Multiplier);
}

// The value of a sum and the key it ended at: the count of values folded in.
[[gnu::always_inline]] constexpr uint64_t Close(uint64_t sum, uint64_t key) {
    return sum ^ Fold(key, Multiplier);
}

// The hash of a sum and the key it ended at.
[[gnu::always_inline]] constexpr uint64_t Finish(uint64_t sum, uint64_t key) {
    return Avalanche(Close(sum, key));
}

// One value into a running hash, each step waiting for the one before: for a hash kept up to
// date one value at a time (a list that only grows), not for a walk.
[[gnu::always_inline]] constexpr uint64_t Chain(uint64_t hash, uint64_t v) {
    return Fold(hash ^ v, Multiplier) + (hash << 29 | hash >> 35);
}

// A hash over values in order.
class Mix {
  public:
    [[gnu::always_inline]] constexpr void Add(uint64_t v) {
        key_ += Step;
        sum_ += Term(v, key_);
    }
    constexpr uint64_t Value() const { return Finish(sum_, key_); }
    // The value a part of a larger hash adds to it (StateHasher::Part): without the avalanche,
    // which the larger hash's own product and its end give.
    constexpr uint64_t PartValue() const { return Close(sum_, key_); }

    uint64_t key_ = Seed;
    uint64_t sum_ = 0;
};

// What N values, then Zeros values of 0, add to a hash at the place they start at, kept with the
// values and the place: a part whose values stay as they were at the same place hash after hash
// (a body at rest) adds them with a comparison each instead of a product each. The values, the
// place and the terms always agree: they start as those of zeros at Seed and are made again
// together.
template <size_t N, size_t Zeros = 0>
class KeptTerms {
  public:
    [[gnu::always_inline]] void AddTo(Mix& m, const std::array<uint64_t, N>& v) const {
        // Or-ed without a branch until the end: nearly every look finds them all the same.
        uint64_t diff = from_ ^ m.key_;
        for (size_t i = 0; i < N; ++i) diff |= values_[i] ^ v[i];
        if (diff != 0) [[unlikely]]
            Refill(m.key_, v);
        m.key_ += (N + Zeros) * Step;
        m.sum_ += sum_;
    }

  private:
    static constexpr uint64_t Terms(uint64_t from, const std::array<uint64_t, N>& v) {
        Mix k{from, 0};
        for (const uint64_t x : v) k.Add(x);
        for (size_t i = 0; i < Zeros; ++i) k.Add(0);
        return k.sum_;
    }
    [[gnu::noinline]] void Refill(uint64_t from, const std::array<uint64_t, N>& v) const {
        from_ = from;
        values_ = v;
        sum_ = Terms(from, v);
    }

    mutable uint64_t from_ = Seed;
    mutable std::array<uint64_t, N> values_{};
    mutable uint64_t sum_ = Terms(Seed, {});
};

// Asks for the cache lines of the `Bytes` bytes from `at` ahead of a walk that reads them: a hash
// that finds the state out of the caches then has many lines on their way at once instead of
// waiting on each in turn. It reads nothing and changes nothing (an address is only a hint: a
// line not there is fetched, never faulted), in a fixed run of instructions, without a loop.
template <size_t... Line>
[[gnu::always_inline]] inline void PrefetchEach(uintptr_t at, std::index_sequence<Line...>) {
    (__builtin_prefetch(reinterpret_cast<const void*>(at + Line * 64)), ...);
}
// (Not a lambda: GCC drops the prefetches of one inlined into an always-inline function.)
template <size_t Bytes>
[[gnu::always_inline]] inline void PrefetchLines(uintptr_t at) {
    static_assert(Bytes > 0);
    PrefetchEach(at, std::make_index_sequence<(Bytes + 63) / 64>{});
    // `at` need not start a line: the last byte's line too.
    if constexpr (Bytes % 64 != 1) __builtin_prefetch(reinterpret_cast<const void*>(at + Bytes - 1));
}
// Bytes [From, To) of the object at p, nothing when there is none.
template <size_t From, size_t To>
[[gnu::always_inline]] inline void PrefetchLines(const void* p) {
    static_assert(From < To);
    if (p != nullptr) PrefetchLines<To - From>(reinterpret_cast<uintptr_t>(p) + From);
}
template <class T>
[[gnu::always_inline]] inline void PrefetchObject(const T* p) {
    PrefetchLines<0, sizeof(T)>(p);
}

}  // namespace naval::statemix
