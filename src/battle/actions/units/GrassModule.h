#pragma once

// A unit's side of the bush areas. Bush entries record nothing,
// so the bush rule never starts: InGrass stays false and StayGrass never runs
// from the unit's step. The rule is kept whole for the day a bush entry sets
// InGrass: in battle it stops the work, out of battle it starts it after
// GrassWorkTime (1000 ms) of peace, and the work holds the unit's weapon.

#include "math/FInt.h"

namespace naval {

class Grass;
class StateHasher;
class Unit;

class GrassModule {
  public:
    explicit GrassModule(Unit* unit);

    // Called by a bush area when the unit enters it: records nothing, false.
    bool EnterGrass(Grass* nowGrass);
    // Called by a bush area when the unit leaves it: nothing.
    void ExitGrass();
    // Runs StayGrass while InGrass is set.
    void FixedUpdate();
    // The per-frame bush step (see the file comment).
    void StayGrass();
    // The unit died: tells its bush area, when it has one (never, see above).
    void Dead();

    // The bush area's death notice (subsystem 9 installs it); none by default.
    using DeadInGrassHook = void (*)(Grass* grass, Unit* unit);
    static void SetDeadInGrassHook(DeadInGrassHook hook);

    void Hash(StateHasher& h) const;

    Unit* owner;
    Grass* grass = nullptr;
    bool InGrass = false;
    bool isWork = false;
    bool inGrassBattle = false;
    FInt grassWorkTime = FInt::Zero;

  private:
    void StartWork();
};

}  // namespace naval
