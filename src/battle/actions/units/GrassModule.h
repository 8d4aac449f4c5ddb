#pragma once

// A unit's side of the bush areas. Entering a patch sets InGrass, and the
// unit's step runs StayGrass: out of battle, after GrassWorkTime (1000 ms) in
// the patch, the unit hides (invisible in grass) and holds its weapon; battle
// shows it again at once, and peace after the battle hides it again at once.
// Leaving the patch or sinking ends the hiding. Buildings (a battery built in
// a bush) never hide.

#include "battle/common/StateHasher.h"
#include "math/FInt.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class Grass;
class StateHasher;
class Unit;

class GrassModule : public RecycledStorage<GrassModule> {
  public:
    explicit GrassModule(Unit* unit);

    // Called by a bush area when the unit enters it: the unit is in that patch; false without one
    // and for a building.
    bool EnterGrass(Grass* nowGrass);
    // Called by a bush area when the unit leaves it: out of the patch and seen again.
    void ExitGrass();
    // Runs StayGrass while InGrass is set.
    void FixedUpdate();
    // The per-frame bush step (see the file comment).
    void StayGrass();
    // The unit died: tells its bush area, when it has one, and leaves it.
    void Dead();

    // The bush area's death notice (subsystem 9 installs it); none by default.
    using DeadInGrassHook = void (*)(Grass* grass, Unit* unit);
    static void SetDeadInGrassHook(DeadInGrassHook hook);

    // Inline: the unit adds it every frame, and it is a comparison and one value.
    void Hash(StateHasher& h) const;

    Unit* owner;
    Grass* grass = nullptr;
    bool InGrass = false;
    bool isWork = false;
    bool inGrassBattle = false;
    FInt grassWorkTime = FInt::Zero;

  private:
    void StartWork();
    void StopWork();
    void Leave();

    // The hashed members are plain values: their hash is kept while their bytes stay.
    BytesKeptHash<32> keptRuns_;
};

[[gnu::always_inline]] inline void GrassModule::Hash(StateHasher& h) const {
    h.Label("kept");
    h.AddKeptRuns(
        keptRuns_,
        [this](StateHasher& f) {
            f.Label("grass");
            f.Add(grass != nullptr);
            f.Label("InGrass");
            f.Add(InGrass);
            f.Label("isWork");
            f.Add(isWork);
            f.Label("inGrassBattle");
            f.Add(inGrassBattle);
            f.Label("grassWorkTime");
            f.Add(grassWorkTime);
        },
        MemberRunOf<&GrassModule::grass, &GrassModule::grassWorkTime>(*this));
}

}  // namespace naval
