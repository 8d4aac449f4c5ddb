#pragma once

// Whether a unit is invisible: by a skill or buff (the Invisible
// buff effect calls ProcessInvisible), or in grass (the grass module hides a
// unit that keeps still in a patch; fountains are both from the start). Target search, AI and vision read
// Invisible(); the role's visual state and the model fade follow it on the view side.

#include "battle/common/StateHasher.h"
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

    // Inline: the unit adds it every frame, and it is a comparison and one value.
    void Hash(StateHasher& h) const;

    Unit* owner;
    bool FinalInvisibleState = false;
    // View: found on first use among the children of the unit's scene object.
    ModelInvisible* modelInvisible = nullptr;
    bool invisibleOnSkill = false;
    bool invisibleOnGrass = false;

  private:
    void ShowInvisible(bool invisible, int duration);
    void RefreshInvisibleState();

    // The three flags are plain values: their hash is kept while their bytes stay.
    BytesKeptHash<16> keptRuns_;
};

[[gnu::always_inline]] inline void InvisibleModule::Hash(StateHasher& h) const {
    h.Label("kept");
    h.AddKeptRuns(
        keptRuns_,
        [this](StateHasher& f) {
            f.Label("invisibleOnSkill");
            f.Add(invisibleOnSkill);
            f.Label("invisibleOnGrass");
            f.Add(invisibleOnGrass);
            f.Label("FinalInvisibleState");
            f.Add(FinalInvisibleState);
        },
        MemberRunOf<&InvisibleModule::FinalInvisibleState, &InvisibleModule::FinalInvisibleState>(*this),
        MemberRunOf<&InvisibleModule::invisibleOnSkill, &InvisibleModule::invisibleOnGrass>(*this));
}

}  // namespace naval
