#pragma once

// Whether a unit is invisible: by a skill or buff (the Invisible
// buff effect calls ProcessInvisible), or in grass (the grass module hides a
// unit that keeps still in a patch; fountains are both from the start). Target search, AI and vision read
// Invisible(); the role's visual state and the model fade follow it on the view side.

#include "battle/common/StateHasher.h"
#include "battle/common/SteadyField.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class ModelInvisible;
class Unit;

class InvisibleModule : public RecycledStorage<InvisibleModule> {
  public:
    explicit InvisibleModule(Unit* unit);

    bool Invisible() const { return invisibleOnSkill || invisibleOnGrass; }
    // Switches skill invisibility; duration is the fade time in ms.
    void ProcessInvisible(bool invisible, int duration);
    // Invisible to skills and in grass, without telling the role or the model.
    void FountainInvisible();
    // The bush switch of the grass module. The view hides an enemy of the local player (its object
    // on layer 8, 0 when off); the player's own side keeps seeing its hidden ships.
    void ProcessGrassInvisible(bool invisible);
    // The unit died: ends the model fade; the invisibility stays.
    void OnDead();

    // Inline: the unit adds it every frame, from the hash it keeps of the module (`kept`, in its
    // own first lines) while no logged change lies in the module's hashed run.
    void Hash(StateHasher& h, const SteadyRunHash<InvisibleModule>& kept) const;
    // The one value Hash adds, for a walk that mixes it with others.
    uint64_t KeptHash(const StateHasher& h, const SteadyRunHash<InvisibleModule>& kept) const;

    // The hashed members log their changes (SteadyWrites<InvisibleModule>): they are written only
    // through their assignments, so the compiler finds every writer.
    template <class T>
    using Steady = SteadyField<T, InvisibleModule>;
    Unit* owner;
    // View: found on first use among the children of the unit's scene object.
    ModelInvisible* modelInvisible = nullptr;
    Steady<bool> FinalInvisibleState{false};
    Steady<bool> invisibleOnSkill{false};
    Steady<bool> invisibleOnGrass{false};

  private:
    void Walk(StateHasher& f) const;
    void ShowInvisible(bool invisible, int duration);
    void RefreshInvisibleState();
};

inline void InvisibleModule::Walk(StateHasher& f) const {
    f.Label("invisibleOnSkill");
    f.Add(invisibleOnSkill.get());
    f.Label("invisibleOnGrass");
    f.Add(invisibleOnGrass.get());
    f.Label("FinalInvisibleState");
    f.Add(FinalInvisibleState.get());
}

[[gnu::always_inline]] inline uint64_t InvisibleModule::KeptHash(
    const StateHasher& h, const SteadyRunHash<InvisibleModule>& kept) const {
    return kept.Get(h, FreshRunHash<StateHasher>{}, [this](StateHasher& f) { Walk(f); },
                    MemberRunOf<&InvisibleModule::FinalInvisibleState, &InvisibleModule::invisibleOnGrass>(*this));
}

[[gnu::always_inline]] inline void InvisibleModule::Hash(StateHasher& h,
                                                         const SteadyRunHash<InvisibleModule>& kept) const {
    h.Label("kept");
    h.AddFolded(KeptHash(h, kept), [this](StateHasher& f) { Walk(f); });
}

}  // namespace naval
