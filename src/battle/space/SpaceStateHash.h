#pragma once

#include <cstdint>

namespace naval {

// A hash of the battle space: the engine switch, every world body's pose and
// velocity and every contact (the world's own hash), each unit body's own
// position, heading, velocity and trigger count (the pose it keeps while the
// switch is off), the trigger list and the mirror space's movable bodies.
// Equal states give equal hashes on every machine and build; the whole-battle
// hash folds it in.
class SpaceStateHash {
  public:
    static uint64_t Compute();
    // FNV-1a over the eight bytes of v, least significant first.
    static uint64_t Mix(uint64_t hash, uint64_t v);
    static constexpr uint64_t Seed = 14695981039346656037ULL;
};

}  // namespace naval
