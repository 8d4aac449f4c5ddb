#pragma once

// A unit's side of the bush areas. Entering a patch sets InGrass, and the
// unit's step runs StayGrass: out of battle, after GrassWorkTime (1000 ms) in
// the patch, the unit hides (invisible in grass) and holds its weapon; battle
// shows it again at once, and peace after the battle hides it again at once.
// Leaving the patch or sinking ends the hiding. Buildings (a battery built in
// a bush) never hide.

#include "battle/common/StateHasher.h"
#include "battle/common/SteadyField.h"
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

    // Inline: the unit adds it every frame, from the hash it keeps of the module (`kept`, in its
    // own first lines) while no logged change lies in the module's hashed run.
    void Hash(StateHasher& h, const SteadyRunHash<GrassModule>& kept) const;
    // The one value Hash adds, for a walk that mixes it with others.
    uint64_t KeptHash(const StateHasher& h, const SteadyRunHash<GrassModule>& kept) const;

    // The hashed members log their changes (SteadyWrites<GrassModule>): they are written only
    // through their assignments, so the compiler finds every writer.
    template <class T>
    using Steady = SteadyField<T, GrassModule>;
    Unit* owner;
    Steady<Grass*> grass{nullptr};
    Steady<FInt> grassWorkTime{FInt::Zero};
    Steady<bool> InGrass{false};
    Steady<bool> isWork{false};
    Steady<bool> inGrassBattle{false};

  private:
    void Walk(StateHasher& f) const;
    void StartWork();
    void StopWork();
    void Leave();
};

inline void GrassModule::Walk(StateHasher& f) const {
    f.Label("grass");
    f.Add(grass.get() != nullptr);
    f.Label("InGrass");
    f.Add(InGrass.get());
    f.Label("isWork");
    f.Add(isWork.get());
    f.Label("inGrassBattle");
    f.Add(inGrassBattle.get());
    f.Label("grassWorkTime");
    f.Add(grassWorkTime.get());
}

[[gnu::always_inline]] inline uint64_t GrassModule::KeptHash(const StateHasher& h,
                                                             const SteadyRunHash<GrassModule>& kept) const {
    return kept.Get(h, FreshRunHash<StateHasher>{}, [this](StateHasher& f) { Walk(f); },
                    MemberRunOf<&GrassModule::grass, &GrassModule::inGrassBattle>(*this));
}

[[gnu::always_inline]] inline void GrassModule::Hash(StateHasher& h,
                                                     const SteadyRunHash<GrassModule>& kept) const {
    h.Label("kept");
    h.AddFolded(KeptHash(h, kept), [this](StateHasher& f) { Walk(f); });
}

}  // namespace naval
