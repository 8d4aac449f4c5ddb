/*
 * Keeps a role's bag and the data derived from it in step. Each change to the slots is followed by
 * NoteIds, which rebuilds the ids, the filled mask and the list of slots to step, and, where
 * weapons may have changed, by UpdateWeaponData. Only then are the role and the listeners told, so
 * they read finished data. The per-tick step and the inline hash rely on those notes, so a slot
 * changed without a note would leave them wrong. Init creates the slots and must come before items
 * are added; Release undoes it.
 */
#include "battle/economy/ItemManagerForWarRole.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <type_traits>
#include <typeinfo>

#include "battle/actions/units/UnitServices.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/EconomyHooks.h"
#include "battle/economy/EquipUnit_NTarget.h"
#include "battle/economy/ItemFactory.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/RecommendMgr.h"
#include "battle/economy/WeaponItem.h"
#include "battle/roles/WarRole.h"
#include "foundation/tables/GlobalConfigTableItem.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

size_t BagCount() {
    const GlobalConfigTableItem* row =
        GlobalConfigTableManager::Instance().GetGlobalConfigItem(GlobalEnum::BagCount);
    if (row == nullptr) return 0;
    const int32_t n = row->ConfigValue.ToInt();
    // A negative count must not reach the cast, where it would become a huge size. Zero gives a
    // bag without slots, to which AddItem adds nothing.
    return n > 0 ? static_cast<size_t>(n) : 0;
}

// Kinds that keep ItemBase's empty step (a kind that declares its own fails to compile here).
template <class T>
constexpr bool kStepsNothing = std::is_same_v<decltype(&T::FixedUpdateFunction), void (ItemBase::*)()>;
static_assert(kStepsNothing<EquipItem> && kStepsNothing<PropItem> && kStepsNothing<EquipUnit_NTarget>);

// Compares the exact dynamic type, so a class derived from one of these three still counts as
// stepping and is not skipped by mistake.
bool StepsNothing(const ItemBase& item) {
    const std::type_info& t = typeid(item);
    return t == typeid(EquipItem) || t == typeid(PropItem) || t == typeid(EquipUnit_NTarget);
}

}  // namespace

ItemManagerForWarRole::ItemManagerForWarRole() = default;

ItemManagerForWarRole::~ItemManagerForWarRole() = default;

void ItemManagerForWarRole::StockLists(std::size_t bags) {
    decltype(ItemList)::Stock(bags);
    decltype(itemIds_)::Stock(bags);
    decltype(steppers_)::Stock(bags);
}

// The resize leaves each slot null, and the notes come after it because they are sized by the
// list. Listeners and the owner hook are left as they are; ClearFunction drops those.
void ItemManagerForWarRole::Init(WarRole* self) {
    Self = self;
    ItemList.clear();
    ItemList.resize(BagCount());
    NoteIds();
    UpdateWeaponData();
}

ItemBase* ItemManagerForWarRole::Slot(int32_t i) const {
    if (i < 0 || static_cast<size_t>(i) >= ItemList.size()) return nullptr;
    return ItemList[static_cast<size_t>(i)].get();
}

int32_t ItemManagerForWarRole::Count(int32_t itemId) const {
    int32_t n = 0;
    for (const auto& item : ItemList)
        if (item && item->ItemID == itemId) ++n;
    return n;
}

// Call after every change to ItemList, before anyone is told of it. Items in slots 0 and 2 give
// the mask 5 (binary 101).
void ItemManagerForWarRole::NoteIds() {
    // The ids, the mask and the steppers in one pass over the bag.
    const size_t n = ItemList.size();
    itemIds_.resize(n);
    steppers_.clear();
    steppers_.reserve(n);
    uint64_t filled = 0;
    for (size_t i = 0; i < n; ++i) {
        const ItemBase* item = ItemList[i].get();
        itemIds_[i] = item != nullptr ? item->ItemID : 0;
        if (item == nullptr) continue;
        // Shifting a 64-bit value by 64 or more is undefined, so later slots stay out of the mask;
        // the hash walks such large bags slot by slot instead.
        if (i < 64) filled |= uint64_t{1} << i;
        if (!StepsNothing(*item)) steppers_.push_back(i);
    }
    filled_ = filled;
    // Counted even when the result is the same as before: FixedUpdateFunction compares this number
    // to learn that the bag was noted again during a step.
    ++notes_;
}

void ItemManagerForWarRole::VisitUnitBonuses(const std::function<void(const AttributeInfo&)>& visit) const {
    for (const auto& item : ItemList)
        if (item && item->AttributeForUnit() != nullptr) visit(*item->AttributeForUnit());
}

// Recomputes from nothing in slot order, so the fire power depends on where the weapons lie.
// Ranges 12, 10, 14 in slots 0 to 2 count slots 0 and 2 and make 2 the main weapon; ranges 14, 12,
// 10 count slot 0 alone. On a tie the lower slot stays main, and a weapon of range zero is never
// main.
void ItemManagerForWarRole::UpdateWeaponData() {
    MainWeaponIndex = -1;
    MaxAttackRange = FInt::Zero;
    FirePower = 0;
    for (size_t i = 0; i < ItemList.size(); ++i) {
        const ItemBase* item = ItemList[i].get();
        if (item == nullptr || item->ItemType != ItemType_Enum::Weapon) continue;
        const auto* weapon = dynamic_cast<const WeaponItem*>(item);
        if (weapon == nullptr) continue;
        // Only a weapon that sets a new longest range counts its fire power.
        if (MaxAttackRange < weapon->AttackRange) {
            MainWeaponIndex = static_cast<int32_t>(i);
            MaxAttackRange = weapon->AttackRange;
            // Each weapon is cut to a whole number before it is summed: prices 350 and 350 would
            // add 3 + 3, not 7.
            FirePower += GetFirePower(*weapon).ToInt();
        }
    }
}

// The price decides when there is one; the fire set is used only for a weapon without a price.
// Attack 50, radius 750 and speed 1000 then give 37500 / 1000 / 3 = 12.5.
FInt ItemManagerForWarRole::GetFirePower(const WeaponItem& weapon) {
    if (weapon.Price > FInt::Zero) return weapon.Price / FInt(100);
    const AttributeInfo* fire = weapon.MyAttributeForFire();
    if (fire == nullptr) return FInt::Zero;
    const FInt speed = fire->GetAttribValue(AttributeTarget::AttackSpeed);
    // No rate of fire: no fire power (a division by zero would give -1 per unit).
    if (speed == FInt::Zero) return FInt::Zero;
    return fire->GetAttribValue(AttributeTarget::WeaponAttack) *
           fire->GetAttribValue(AttributeTarget::ViewRadius) / speed / FInt(3);
}

// The free slot is looked for before the item is made, so a full bag takes no serial number from
// the battle.
ItemBase* ItemManagerForWarRole::AddItem(int32_t itemID) {
    size_t slot = ItemList.size();
    for (size_t i = 0; i < ItemList.size(); ++i) {
        if (!ItemList[i]) {
            slot = i;
            break;
        }
    }
    if (slot == ItemList.size()) return nullptr;
    std::unique_ptr<ItemBase> made = ItemFactory::GetItem(itemID, Self);
    if (!made) return nullptr;
    // Taken before the move empties made. The pointer is good only as long as the slot keeps the
    // item.
    ItemBase* item = made.get();
    ItemList[slot] = std::move(made);
    NoteIds();
    UpdateWeaponData();
    // With neither an owner hook nor an add listener the purchase is silent: no advice, no signal
    // and no sound. Listeners for removal alone do not count here.
    if (AddItemEvent.empty() && ownerHook_ == nullptr) return item;
    TellOwnerOf();
    AddItemEvent.Raise(*item);
    if (Self != nullptr && Self->IsProtagonist()) {
        if (RecommendMgr* advice = RecommendMgr::CurrentInstance()) advice->Logic();
    }
    if (EconomyHooks::Current().SetCancelYuGouSignal) EconomyHooks::Current().SetCancelYuGouSignal(itemID);
    UnitServices::Current().PlaySoundEffect(10, true, Self);
    return item;
}

// The price and the id are read first because RemoveItem destroys the item. The coins are paid
// before the removal, so remove listeners already see the new balance. A price of 350 at 60
// percent refunds 210. Without a discount row the refund is 0, and a role without a purse gets
// none, but the item is sold all the same.
int32_t ItemManagerForWarRole::SellItem(int32_t bagIndex) {
    if (bagIndex < 0 || static_cast<size_t>(bagIndex) >= ItemList.size()) return 0;
    const ItemBase* item = ItemList[static_cast<size_t>(bagIndex)].get();
    if (item == nullptr) {
        Debug::Log("出售物品时物品为空");
        return 0;
    }
    const GlobalConfigTableItem* discount =
        GlobalConfigTableManager::Instance().GetGlobalConfigItem(GlobalEnum::SellDiscount);
    const FInt percent = discount != nullptr ? discount->ConfigValue : FInt::Zero;
    const int32_t refund = (item->Price * percent / FInt(100)).ToInt();
    const int32_t id = item->ItemID;
    if (Self != nullptr && Self->MyCurrency) Self->MyCurrency->AddCoin(refund);
    RemoveItem(bagIndex);
    return id;
}

void ItemManagerForWarRole::RemoveItem(int32_t bagIndex) {
    if (bagIndex < 0 || static_cast<size_t>(bagIndex) >= ItemList.size()) return;
    // Moving the item out empties the slot at once, while this local keeps the object alive for
    // OnRemove and the listeners; it is destroyed on return.
    std::unique_ptr<ItemBase> item = std::move(ItemList[static_cast<size_t>(bagIndex)]);
    if (!item) return;
    NoteIds();
    // Other kinds are ignored by the weapon scan, so their removal cannot change its result.
    if (item->ItemType == ItemType_Enum::Weapon) UpdateWeaponData();
    item->OnRemove();
    TellOwnerOf();
    RemoveItemEvent.Raise(*item);
}

// Compares addresses only and never reads through the pointer, so an object the bag does not hold
// is simply not found.
void ItemManagerForWarRole::RemoveItem(const ItemBase* itemUnit) {
    if (itemUnit == nullptr) return;
    for (size_t i = 0; i < ItemList.size(); ++i) {
        if (ItemList[i].get() == itemUnit) {
            RemoveItem(static_cast<int32_t>(i));
            return;
        }
    }
}

int32_t ItemManagerForWarRole::CurrentEquipNumber() const {
    int32_t n = 0;
    for (const auto& item : ItemList)
        if (item && item->ItemType == ItemType_Enum::Weapon) ++n;
    return n;
}

void ItemManagerForWarRole::FixedUpdateFunction() {
    // By slot, over the noted slots only: most of the bag is empty or steps nothing. A step that
    // changes the bag goes on with the slots after its own as noted anew.
    size_t k = 0;
    while (k < steppers_.size()) {
        const size_t slot = steppers_[k];
        const uint64_t notes = notes_;
        ItemList[slot]->FixedUpdateFunction();
        // Example: the steppers are slots 0, 2, 4 and the step of slot 2 removes the item in slot
        // 0. The list becomes 2, 4, and the search for the first slot above 2 gives index 1, slot
        // 4; a plain k + 1 would have skipped it. An item added above the current slot still steps
        // in this pass, one added below waits for the next.
        k = notes_ == notes ? k + 1
                            : static_cast<size_t>(std::upper_bound(steppers_.begin(), steppers_.end(), slot) -
                                                  steppers_.begin());
    }
}

void ItemManagerForWarRole::ResetEquip() {
    for (auto& item : ItemList)
        if (item) item->Reset();
}

// Listeners go first, so nobody hears of the items being released. The notes are retaken after the
// clear because the old mask and steppers would name slots that no longer exist. Afterwards the
// bag has no slots until the next Init.
void ItemManagerForWarRole::Release() {
    Self = nullptr;
    ClearFunction();
    for (auto& item : ItemList)
        if (item) item->Release();
    ItemList.clear();
    NoteIds();
    UpdateWeaponData();
}

// Reaches only the items in the bag at this moment; one bought later keeps its own ids.
void ItemManagerForWarRole::ChangeModleID(const std::string& modleid, const std::string& mingzhongid) {
    for (auto& item : ItemList)
        if (item) item->ChangeModleID(modleid, mingzhongid);
}

void ItemManagerForWarRole::ResetModleID() {
    for (auto& item : ItemList)
        if (item) item->ResetModleID();
}

// A bag without slots has no free one either, which agrees with AddItem failing on it.
bool ItemManagerForWarRole::BHaveNullBag() const {
    for (const auto& item : ItemList)
        if (!item) return true;
    return false;
}

void ItemManagerForWarRole::ClearFunction() {
    AddItemEvent.Clear();
    RemoveItemEvent.Clear();
    owner_ = nullptr;
    ownerHook_ = nullptr;
}

// The direct call is made before the event is raised, so it may stand in for a listener only while
// both events are empty. If a listener is already there, the role is added behind it to keep the
// order of arrival. Either way the owner is held as a bare pointer and must outlive the
// registration, which ClearFunction ends.
void ItemManagerForWarRole::TellOwner(WarRole* owner, OwnerHook hook) {
    if (owner == nullptr || hook == nullptr) return;
    if (ownerHook_ == nullptr && AddItemEvent.empty() && RemoveItemEvent.empty()) {
        owner_ = owner;
        ownerHook_ = hook;
        return;
    }
    AddItemEvent.Add([owner, hook](ItemBase&) { hook(*owner); });
    RemoveItemEvent.Add([owner, hook](ItemBase&) { hook(*owner); });
}

// The filled slots' items in slot order, then which slots they fill as one bit a slot, 64 slots a
// value (most slots are empty: a flag a slot would cost a mix each). Given the bag's size, the
// bits say how many items came before them, so the values stay one-to-one with the bag.
template <class OnMask, class OnItem>
void ItemManagerForWarRole::ForEachSlot(OnMask&& add, OnItem&& addItem) const {
    // A bag of 70 slots reports two masks, slots 0 to 63 and then 64 to 69 as bits 0 to 5, each
    // after the items it covers. A bag of no slots reports none.
    const size_t n = ItemList.size();
    for (size_t from = 0; from < n; from += 64) {
        const size_t to = std::min(n, from + 64);
        uint64_t mask = 0;
        for (size_t i = from; i < to; ++i) {
            const ItemBase* item = ItemList[i].get();
            if (item == nullptr) continue;
            mask |= uint64_t{1} << (i - from);
            addItem(i, *item);
        }
        add(mask);
    }
}

// Holds for bags of at most 64 slots, since a second mask would overwrite the first; Hash asserts
// it only for those.
bool ItemManagerForWarRole::FilledSlotsHold() const {
    uint64_t mask = 0;
    ForEachSlot([&mask](uint64_t m) { mask = m; }, [](size_t, const ItemBase&) {});
    return mask == filled_;
}

// Both branches and the inline Hash must add the same values in the same order, or the hash would
// depend on the path taken. A new hashed field therefore has to go into all three places.
void ItemManagerForWarRole::HashWalked(StateHasher& h) const {
    if (!h.Tapped()) {
        // The values below, in a register.
        StateHasher::Run run(h);
        run.Add(static_cast<uint64_t>(ItemList.size()));
        ForEachSlot([&run](uint64_t mask) { run.Add(mask); },
                    [&run](size_t, const ItemBase& item) { run.Add(item.KeptValue()); });
        run.Add(MainWeaponIndex);
        run.Add(MaxAttackRange);
        run.Add(FirePower);
        run.Add(bCanShowShop);
        return;
    }
    h.Label("bag");
    h.Add(static_cast<uint64_t>(ItemList.size()));
    ForEachSlot(
        [&h](uint64_t mask) {
            h.Label("filled slots");
            h.Add(mask);
        },
        [&h](size_t i, const ItemBase& item) {
            // An item adds its kept hash, one value of its own.
            const StateHasher::Named part(h, "bag", i);
            item.Hash(h);
        });
    h.Label("MainWeaponIndex");
    h.Add(MainWeaponIndex);
    h.Label("MaxAttackRange");
    h.Add(MaxAttackRange);
    h.Label("FirePower");
    h.Add(FirePower);
    h.Label("bCanShowShop");
    h.Add(bCanShowShop);
}

}  // namespace naval
