#pragma once

// The battle's registry of skill items. Once per logic frame it steps every
// item's machine in the order the items were made, which makes skill timing
// the same on every client. Items stay until Clear at the end of the battle
// (detached ones are kept but no longer stepped), so plain pointers to them
// hold for the whole battle; what may outlive a battle holds a SkillHandle.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/actions/skills/SkillEnums.h"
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

    // Every item in registration order: each adds one value, and their list one value of its own,
    // summed from kept terms where an item is sealed (below).
    void Hash(StateHasher& h) const;
    // A write to a sealed item or its process: its term leaves the sealed sum.
    void Unseal(SkillItem& item) const;

  private:
    std::vector<std::unique_ptr<SkillItem>> skills;
    // The places of the items that may step, ascending: every attached one, and detached ones
    // until a pass drops them. Most items of a long battle are detached (their roles are gone).
    std::vector<uint32_t> stepping_;
    // The pass's place in stepping_, kept here so that an item attached during it is placed
    // around it.
    size_t cursor_ = 0;
    uint32_t generation_ = 1;
    // The items' hash sums one term per item (statemix::Term of its value at its place), in any
    // order. An item without a role and without a running countdown changes only through its own
    // or its process's writes (Wrote, Touch), which unseal it: such an item is sealed at a hash,
    // its term kept in sealedSum_ until then, and the hash walks only the open ones. Most items
    // of a long battle have lost their roles.
    mutable uint64_t sealedSum_ = 0;
    // The places of the items not sealed, in no order.
    mutable std::vector<uint32_t> open_;
    // An item with a role is sealed too, but its value also follows what reports no write to it:
    // its role's index and level (read through the role) and its sets' write counts. Each hash
    // reads those once per role and per item, and opens an item where one moved.
    struct HeldItem {
        // Its place.
        uint32_t place = 0;
        // How many of its process's sets at the seal follow the sets of the entries before it in
        // HeldRole::sets: a new list of sets is a write to the process, which opens the item, so
        // the copy stands while the item is held.
        uint32_t setsCount = 0;
        // Their write counts summed at the seal.
        uint64_t sealedSets = 0;
    };
    struct HeldRole {
        const IUnitRole* role = nullptr;
        int32_t index = 0;
        bool hasExp = false;
        int32_t level = 0;
        // The items held under it, each still held while its bit in heldBits_ is set.
        std::vector<HeldItem> items;
        // Their sealedSets summed: while every item is held, the sum of all the role's sets'
        // write counts equals it exactly when no set was written (the counts only grow).
        uint64_t sealedTotal = 0;
        std::vector<const AttributeInfo*> sets;
    };
    mutable std::vector<HeldRole> heldRoles_;
    // By place, a bit set while the item is held: an item opened since its seal has its bit
    // clear. Its entry goes at the next hash that keeps, which comes before any hash could hold
    // the item again (a hash checks the held items before it seals open ones), so no entry of an
    // item is ever found beside a newer one. Beside each other, so that the check of the held
    // items reads neither the items nor a word per item.
    mutable std::vector<uint64_t> heldBits_;
    bool Held(uint32_t place) const { return (heldBits_[place / 64] >> (place % 64) & 1u) != 0; }
    // Moved by every Unseal (the only way a held bit clears), and the count at the end of the
    // last check that kept: that check left held items alone in heldRoles_, so while the two are
    // equal every item there is still held and no bit needs reading.
    mutable uint64_t unseals_ = 0;
    mutable uint64_t unsealsChecked_ = 0;
    // The skill mode the held items' levels were read under.
    mutable SkillMode heldMode_ = SkillMode::MixSkill;
    // Opens (keep) each held item whose role or sets moved; without keep (a tapped walk) only
    // corrects sum for them, changing nothing.
    void CheckHeld(bool keep, uint64_t& sum) const;
    void Hold(SkillItem& item, uint32_t place) const;
    // The items' hash as an untapped walk gives it; keep false: as a tapped one, changing nothing.
    uint64_t ItemsValue(bool keep) const;
};

}  // namespace naval
