#pragma once

// The battle-scoped state under the units: the battle's random sequence and
// the number of the current logic step. Begin builds it at battle start, End
// drops it at battle end, so two battles in one process start alike.

#include <cstdint>
#include <optional>

#include "battle/common/BattleCensus.h"
#include "battle/common/BattleRandom.h"
// The battle's shared random numbers are reached through LockStepTools.
#include "battle/common/LockStepTools.h"

namespace naval {

class StateHasher;

class BattleSession {
  public:
    // A new random sequence seeded with `seed` (the room id taken as a signed
    // 32-bit number), step 0 and the combat clock at 0.
    static void Begin(int32_t seed);
    static void End();
    static bool Active() { return slot_.has_value(); }
    // The running battle's state; a session seeded with 0 is begun when none runs,
    // so that a stray draw outside a battle is still reproducible (and logged).
    // Inline: the step reads it at every turn.
    static BattleSession& Current() {
        if (!slot_) [[unlikely]]
            return BeginStray();
        return *slot_;
    }

    BattleRandom random;
    // The lockstep driver's step number (the AI slots compare it modulo 10).
    uint32_t StepCount = 0;
    // The last serial given to a unit; unit handles compare serials, so a unit that takes the
    // place (or the address) of an older one is never taken for it.
    uint32_t UnitSerials = 0;
    uint32_t NewUnitSerial() { return ++UnitSerials; }
    // The last serial given to a bag item (its SubID): the part rules tell copies apart by it.
    uint32_t ItemSerials = 0;
    uint32_t NewItemSerial() { return ++ItemSerials; }

    // What the battle's systems did, for tools; not battle state (never hashed, never read).
    BattleCensus census;

    void Hash(StateHasher& h) const;

  private:
    explicit BattleSession(int32_t seed) : random(seed) {}
    static BattleSession& BeginStray();
    static std::optional<BattleSession> slot_;
};

}  // namespace naval
