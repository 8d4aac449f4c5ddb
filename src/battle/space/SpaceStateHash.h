#pragma once

#include <cstdint>

#include "math/StateMix.h"

namespace naval {

// A hash of the battle space: the engine switch, every world body's pose and
// velocity and every contact (the world's own hash), each unit body's own
// position, heading, velocity and trigger count (the pose it keeps while the
// switch is off), the trigger list and the mirror space's movable bodies.
// Equal states give equal hashes on every machine and build; the whole-battle
// hash folds it in.
class StateHasher;

class SpaceStateHash {
  public:
    static uint64_t Compute();
    // The values Compute mixes, each walked afresh into h (nothing kept is read): a hasher of
    // their own gives Compute()'s value unless something kept is stale.
    static void AddFresh(StateHasher& h);
    // One value into a running hash (statemix::Chain), from Seed. Inline: the marches and teams
    // chain every value of their hashes through it.
    static uint64_t Mix(uint64_t hash, uint64_t v) { return statemix::Chain(hash, v); }
    static constexpr uint64_t Seed = 0x243f6a8885a308d3ULL;

    // What a body's id, radius, trigger count, layer and trigger flag add to the hash, kept
    // beside the body's entry with those values and the place they started at: they seldom
    // change, so a walk compares them instead of mixing them again.
    struct KeptTerms {
        uint64_t from = 0;  // the key before the body's first value
        uint64_t sum = 0;
        int64_t radius = 0;
        uint64_t counts = 0;   // the trigger count, the layer above it
        uint64_t idFlags = 0;  // the id, the trigger flag above it, then a bit that says kept
        // A body at rest (about half of them, hash after hash): the terms of its pose, kept with
        // it and its place, and of the velocity's two zeros.
        statemix::KeptTerms<3, 2> still;
    };

  private:
    template <bool Kept, class Sink>
    static void Walk(Sink& w);
};

}  // namespace naval
