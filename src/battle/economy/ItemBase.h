#pragma once

// One item: a bag item of a role, or a catalogue entry of the store (no owner,
// SubID 0). Made from an "AllItem" row by ItemFactory. The fire set is the
// item's own copy of its table set, so a per-shot share written into it never
// reaches another item or another battle; the unit bonus set is only read, and
// is the table's own set, shared (a spawn makes a few dozen items). The
// texts and lists that never change are views of the row (the item table keeps
// its rows for the whole process), so a purchase copies none of them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "battle/attributes/AttributeInfo.h"
#include "battle/common/StateHasher.h"
#include "foundation/tables/ItemBaseConfig.h"
#include "math/FInt.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class StateHasher;
class Unit;
class WarRole;

// Every kind of item takes a block of one size from a recycled list, which a battle start stocks
// (ShopManager::Init), so an item made in a battle frame (a purchase, a spawned role's weapon)
// does not reach the heap.
inline constexpr std::size_t kItemBlock = 2176;  // a weapon, its fire set most of it

class ItemBase : public RecycledStorage<ItemBase, kItemBlock> {
  public:
    virtual ~ItemBase() = default;

    // Fills every field from the row, then the fire set's per-shot share.
    virtual void Init(WarRole* self, const ItemBaseConfig& config);
    virtual void OnRemove() {}
    virtual void Release() {}
    virtual void SetForceTarget(Unit*) {}
    // Once per logic step from the owner's bag.
    virtual void FixedUpdateFunction() {}
    // The owner's unit died.
    virtual void Reset() {}

    // The set each shot carries; null when the row names no set.
    const AttributeInfo* MyAttributeForFire() const { return MyAttributeForFire2 ? &*MyAttributeForFire2 : nullptr; }
    void SetMyAttributeForFire(const AttributeInfo& set);
    // The bonus the item gives its owner; null when the row names no set.
    const AttributeInfo* AttributeForUnit() const { return unitSet_; }

    // A chain shot swaps the bullet model (and the hit effect when one is given).
    void ChangeModleID(const std::string& modleid, const std::string& mingzhongid);
    void ResetModleID();

    // The item as one hash kept under a mark (AddKept): the row's values, the texts and the fire
    // set, then the kind's state, whose values are in the mark themselves.
    void Hash(StateHasher& h) const;
    // The one value an untapped Hash adds.
    uint64_t KeptValue() const;
    // KeptValue for a walk that checked the kind's state itself (StateMoved's answer in `moved`),
    // so that a bag calls a weapon's check directly rather than through the table.
    [[gnu::always_inline]] uint64_t KeptValueMoved(bool moved) const {
        if (moved) ++writes_;
        return keptHash_.Current(MarkNow(), [this](StateHasher& f) {
            HashKept(f);
            HashState(f);
        });
    }
    // Whether the kind adds state (WeaponItem alone).
    bool HasState() const { return hasState_; }
    // The values a kind of item adds to the state hash after the row's, in the order it adds them
    // (as StateHasher::Bits gives them), the rest 0.
    static constexpr size_t kStateValues = 8;
    using StateValues = std::array<uint64_t, kStateValues>;
    virtual void StateMark(StateValues&) const {}
    // What a kind of item adds to the state hash: StateMark's values under their labels.
    virtual void HashState(StateHasher&) const {}
    // For a kind with state: whether its state differs from the one it saw last, which it then
    // keeps beside its own fields (so that the check reads the lines the state is in).
    virtual bool StateMoved() const { return false; }

    // What the hash does not read comes first, so that the lines its check reads end the item and
    // a weapon's hashed state goes on in the last of them.
    WarRole* Self = nullptr;
    std::string ModleID;
    std::string_view ItemName;
    std::string_view Content;
    std::string_view IconName;
    FInt Price = FInt::Zero;
    ItemType_Enum ItemType = ItemType_Enum::Weapon;
    int32_t ItemLevel = 0;
    int32_t OnlyOneNumber = 0;
    // The table's set, read-only (the table keeps it for the process).
    const AttributeInfo* unitSet_ = nullptr;
    std::span<const int> FinishedEquip;
    std::span<const int> PartEquip;
    int32_t RoleID = 0;
    int32_t ParabolaHeight = 0;
    std::string MingZhongID;
    int32_t BulletCount = 1;
    int32_t Music_Effect_FS_Id = -1;
    int32_t Music_Effect_MZ_Id = -1;
    std::string NoteModleID;
    std::optional<std::string> NoteMingZhongID;

    // Last and together, what the hash's check of the item reads (its mark): the fire set's
    // count in the set's first line, then the set's flag, the numbers, the write counts and the
    // kept hash in the lines that follow its end.
    std::optional<AttributeInfo> MyAttributeForFire2;
    int32_t ItemID = 0;
    int32_t SubID = 0;
    int32_t ShopInventory = 0;

  protected:
    // Every write to the texts or a new fire set moves it: the kept hash is made under it.
    void TextsWritten() { ++writes_; }
    // Set by a kind whose StateMark adds values (WeaponItem alone, which a bag's walk relies on);
    // the others' state is all zeros and never read.
    bool hasState_ = false;

  private:
    // The numbers are in the mark by value, so that a write to one (a shop's stock) needs no
    // count; the fire set counts its own writes. A kind's state that differs from the one it saw
    // last (StateMoved) moves writes_ as a write to the texts does.
    // Filled whole by Mark (a kept one starts zeroed); compared word by word, without a call.
    struct HashMark {
        uint64_t writes, fireSet;
        int32_t itemId, subId, shopInventory;
        bool hasFireSet;
        bool operator==(const HashMark& o) const {
            uint64_t d = (writes ^ o.writes) | (fireSet ^ o.fireSet) |
                         static_cast<uint32_t>((itemId ^ o.itemId) | (subId ^ o.subId) |
                                               (shopInventory ^ o.shopInventory)) |
                         static_cast<uint64_t>(hasFireSet != o.hasFireSet);
            return d == 0;
        }
    };
    // StateMoved's check (which may move writes_), then MarkNow.
    HashMark Mark() const;
    [[gnu::always_inline]] HashMark MarkNow() const {
        HashMark mark;
        mark.writes = writes_;
        mark.itemId = ItemID;
        mark.subId = SubID;
        mark.shopInventory = ShopInventory;
        mark.hasFireSet = MyAttributeForFire2.has_value();
        mark.fireSet = MyAttributeForFire2 ? MyAttributeForFire2->Changes() : 0;
        return mark;
    }
    void HashKept(StateHasher& h) const;
    mutable uint64_t writes_ = 0;
    MarkedHash<HashMark> keptHash_;

};

// Equipment and sails.
class EquipItem final : public ItemBase {};

// Consumables.
class PropItem final : public ItemBase {
  public:
    void Use() {}
    void DebugContent() const;
    int32_t CurrentOverlapNum = 0;
};

}  // namespace naval
