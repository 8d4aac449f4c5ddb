#pragma once

// A role's bag: a fixed number of slots ("Global" BagCount) holding items, the
// weapon data that targeting and the AI read (main weapon, longest range, fire
// power), and the add and remove events; the role itself, told first, refreshes
// its attributes and skills on each change. Slots are filled lowest first; sales refund a share
// of the price to the owner's purse.

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/common/StateHasher.h"
#include "battle/economy/WeaponItem.h"
#include "battle/space/CallbackList.h"
#include "foundation/ShelvedList.h"
#include "math/FInt.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class AttributeInfo;
class ItemBase;
class StateHasher;
class Unit;
class WarRole;
class WeaponItem;

class ItemManagerForWarRole : public RecycledStorage<ItemManagerForWarRole> {
  public:
    using ItemEvent = CallbackList<ItemBase&>;

    ItemManagerForWarRole();
    ~ItemManagerForWarRole();

    // Empty slots for the role, weapon data cleared.
    void Init(WarRole* self);
    void UpdateWeaponData();
    // The item of that row into the lowest empty slot; nothing without a row or a free slot.
    // The new item, or null.
    ItemBase* AddItem(int32_t itemID);
    // Refunds the sale share of slot bagIndex to the owner and empties it; the sold id, or 0
    // for a slot outside the bag or an empty one.
    int32_t SellItem(int32_t bagIndex);
    void RemoveItem(int32_t bagIndex);
    // The slot holding exactly this item object; nothing when none does.
    void RemoveItem(const ItemBase* itemUnit);
    static FInt GetFirePower(const WeaponItem& weapon);
    // A bag's lists take their storage from shelves that the battle stocks at its start, and a
    // bag that goes leaves its storage there, so the roles of a spawn need no heap for them.
    static void StockLists(std::size_t bags);
    int32_t CurrentEquipNumber() const;
    void FixedUpdateFunction();
    void ResetEquip();
    // Releases every item and drops the slots and the listeners.
    void Release();
    // The bag's role hears of every add and remove first, before the events' listeners, as the
    // first listener of both would: a plain call, with no listener storage per spawn. Only the
    // first such listener of a bag whose events have none yet is a call; any other is added to
    // the events as before.
    using OwnerHook = void (*)(WarRole&);
    void TellOwner(WarRole* owner, OwnerHook hook);
    void ChangeModleID(const std::string& modleid, const std::string& mingzhongid);
    void ResetModleID();
    bool BHaveNullBag() const;
    void SetForceTarget2(Unit*) {}
    void SetAttackTargets() {}
    void ClearFunction();

    int32_t SlotCount() const { return static_cast<int32_t>(ItemList.size()); }
    // The item of slot i; null for an empty slot or one outside the bag.
    ItemBase* Slot(int32_t i) const;
    // Copies of that item id in the bag.
    int32_t Count(int32_t itemId) const;
    // Item ids by slot, 0 for an empty one.
    const std::vector<int32_t>& ItemIds() const { return itemIds_; }
    // Calls `visit` with the unit bonus set of each filled slot that has one, in slot order.
    void VisitUnitBonuses(const std::function<void(const AttributeInfo&)>& visit) const;

    // Inline for the role's walk: untapped, a bag of 1 to 64 slots mixes its values in registers,
    // the filled slots' items as the last note saw them, each as its KeptValue (a weapon's check of
    // its state called directly: the one kind with state).
    [[gnu::always_inline]] void Hash(StateHasher& h) const {
        const size_t n = ItemList.size();
        if (h.Tapped() || n - 1 >= 64) [[unlikely]] {
            HashWalked(h);
            return;
        }
        assert(FilledSlotsHold());
        StateHasher::Run run(h);
        run.Add(static_cast<uint64_t>(n));
        for (uint64_t m = filled_; m != 0; m &= m - 1) {
            const ItemBase& item = *ItemList[static_cast<size_t>(std::countr_zero(m))];
            assert(!item.HasState() || dynamic_cast<const WeaponItem*>(&item) != nullptr);
            run.Add(item.KeptValueMoved(item.HasState() && static_cast<const WeaponItem&>(item).SeenMoved()));
        }
        // The mask and the fields beside it change with a purchase alone: their terms, kept with
        // them and their place.
        using B = StateHasher;
        run.AddTerms(tailTerms_, {B::Bits(filled_), B::Bits(MainWeaponIndex), B::Bits(MaxAttackRange),
                                  B::Bits(FirePower), B::Bits(bCanShowShop)});
    }
    // Which of the first 64 slots hold an item, as Hash walks them (a bag of at most 64 slots).
    uint64_t FilledSlots() const { return filled_; }

    WarRole* Self = nullptr;
    // Read by others; written only by the methods above, which note every change.
    ShelvedList<std::unique_ptr<ItemBase>, struct BagItems, 8> ItemList;
    // The hashed fields beside the list, in one line.
    int32_t MainWeaponIndex = -1;
    FInt MaxAttackRange = FInt::Zero;
    int32_t FirePower = 0;
    bool bCanShowShop = true;

  private:
    // Which of the first 64 slots hold an item, as the last note saw them: the hash walks these.
    // Beside the list and the fields the hash reads with it.
    uint64_t filled_ = 0;
    // What the mask and the fields before it add, with their values and place (Hash): beside
    // them, so that the hash reads the next line at most.
    statemix::KeptTerms<5> tailTerms_;

  public:
    ItemEvent AddItemEvent;
    ItemEvent RemoveItemEvent;

  private:
    void NoteIds();
    // Hash for a tapped walk or a bag of no slot or more than 64: every slot walked.
    void HashWalked(StateHasher& h) const;
    // Whether filled_ is the mask of the filled slots.
    bool FilledSlotsHold() const;
    template <class OnMask, class OnItem>
    void ForEachSlot(OnMask&& add, OnItem&& addItem) const;
    ShelvedList<int32_t, struct BagItemIds, 8> itemIds_;
    // The slots whose items step, lowest first, and a count of the notes taken: a step that
    // changes the bag is seen by the count moving.
    ShelvedList<size_t, struct BagSteppers, 8> steppers_;
    uint64_t notes_ = 0;
    // What TellOwner made a call (none: null).
    WarRole* owner_ = nullptr;
    OwnerHook ownerHook_ = nullptr;
    void TellOwnerOf() const {
        if (ownerHook_ != nullptr) ownerHook_(*owner_);
    }
};

}  // namespace naval
