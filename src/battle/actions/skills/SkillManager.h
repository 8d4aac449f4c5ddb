#pragma once

// The battle's registry of skill items. Once per logic frame it steps every
// item's machine in the order the items were made, which makes skill timing
// the same on every client. Items stay until Clear at the end of the battle
// (detached ones are kept but no longer stepped), so plain pointers to them
// hold for the whole battle; what may outlive a battle holds a SkillHandle.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/actions/skills/SkillItem.h"
#include "math/FInt.h"

namespace naval {

class StateHasher;

class SkillManager {
  public:
    static SkillManager& Instance();

    // Takes the item and gives it its handle.
    SkillItem* Add(std::unique_ptr<SkillItem> item);
    // The item of that handle, or null (none, or from a battle since cleared).
    SkillItem* Get(SkillHandle handle) const;
    // Steps every attached item in registration order; an item made during the pass is
    // stepped in the same pass. deltaTime is not used: the machines count whole frames.
    void FixedUpdate(FInt deltaTime);
    void Update(FInt deltaTime);
    // The item of that handle is attached again: it steps from its place in the order again.
    void NoteAttached(SkillHandle handle);
    // Drops every item (battle teardown); handles given out so far find nothing after it.
    void Clear();

    size_t Count() const { return skills.size(); }
    SkillItem* At(size_t i) const { return skills[i].get(); }

    // Every item in registration order.
    void Hash(StateHasher& h) const;

  private:
    std::vector<std::unique_ptr<SkillItem>> skills;
    // The places of the items that may step, ascending: every attached one, and detached ones
    // until a pass drops them. Most items of a long battle are detached (their roles are gone).
    std::vector<uint32_t> stepping_;
    // The pass's place in stepping_, kept here so that an item attached during it is placed
    // around it.
    size_t cursor_ = 0;
    uint32_t generation_ = 1;
};

}  // namespace naval
