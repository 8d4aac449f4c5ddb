#pragma once

// The one hasher of battle state: FNV-1a over the bytes of each value, least
// significant first. Every module adds its fields in a fixed order, so equal
// states give equal hashes on every machine and build.

#include <cstdint>
#include <string_view>

#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval {

class StateHasher {
  public:
    static constexpr uint64_t Seed = 14695981039346656037ULL;

    static constexpr uint64_t Mix(uint64_t hash, uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (v >> (8 * i)) & 0xFF;
            hash *= 1099511628211ULL;
        }
        return hash;
    }

    void Add(uint64_t v) { h_ = Mix(h_, v); }
    void Add(int64_t v) { Add(static_cast<uint64_t>(v)); }
    void Add(int32_t v) { Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void Add(uint32_t v) { Add(static_cast<uint64_t>(v)); }
    void Add(bool v) { Add(static_cast<uint64_t>(v ? 1 : 0)); }
    void Add(FInt v) { Add(static_cast<uint64_t>(v.RawValue())); }
    void Add(const Vector2d& v) {
        Add(v.x);
        Add(v.y);
    }
    // Length first, so that ("ab", "c") and ("a", "bc") differ.
    void Add(std::string_view s) {
        Add(static_cast<uint64_t>(s.size()));
        for (const char c : s) {
            h_ ^= static_cast<unsigned char>(c);
            h_ *= 1099511628211ULL;
        }
    }

    uint64_t Value() const { return h_; }

  private:
    uint64_t h_ = Seed;
};

}  // namespace naval
