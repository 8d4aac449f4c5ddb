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
    // One value into a running hash (statemix::Chain), from Seed.
    static uint64_t Mix(uint64_t hash, uint64_t v);
    static constexpr uint64_t Seed = 0x243f6a8885a308d3ULL;
};

}  // namespace naval
