#include "battle/economy/ShopManager.h"

#include <algorithm>

#include "battle/actions/units/Unit.h"
#include "battle/common/BattleCensus.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/EconomyHooks.h"
#include "battle/economy/ItemFactory.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/MetrovaMgr.h"
#include "foundation/tables/GlobalConfigTableItem.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

bool InStock(const ItemBase& item) {
    return item.ShopInventory == -1 || item.ShopInventory >= 1;
}

FInt AtLeastZero(FInt v) {
    return v < FInt::Zero ? FInt::Zero : v;
}

FInt SellDiscount() {
    const GlobalConfigTableItem* row =
        GlobalConfigTableManager::Instance().GetGlobalConfigItem(GlobalEnum::SellDiscount);
    return row != nullptr ? row->ConfigValue : FInt::Zero;
}

void Analytics(CustomEventKeyE key, const std::string& name) {
    MetrovaMgr::CollectInformation(key, name);
    MetrovaMgr::OnEvent(CustomEventE::Event_BuyItem);
}

}  // namespace

ShopManager::ShopManager() = default;

ShopManager::~ShopManager() = default;

void ShopManager::OnDestroy() {
    StockMoved();
    allShopItem_.clear();
    byId_.clear();
    shipByUnit_.clear();
    SceneInstance::OnDestroy();
}

void ShopManager::Init() {
    StockMoved();
    allShopItem_.clear();
    byId_.clear();
    shipByUnit_.clear();
    for (const ItemBaseConfig& row : ItemBaseConfigManager::Instance().GetAllItem()) {
        std::unique_ptr<ItemBase> item = ItemFactory::GetItem(row, nullptr);
        if (!item) continue;
        byId_.try_emplace(item->ItemID, allShopItem_.size());
        if (item->ItemType == ItemType_Enum::Ship) shipByUnit_.try_emplace(item->RoleID, item->ItemID);
        allShopItem_.push_back(std::move(item));
    }
    // Room for the items a battle's roles carry at once (the heroes' bags, the soldiers' and
    // monsters' weapons: about 115 at the peak of the sample battles), so that neither a purchase
    // nor a spawn takes items from the heap.
    ItemBase::Stock(kItemsStocked);
}

ItemBase* ShopManager::Find(int32_t itemId) const {
    const auto it = byId_.find(itemId);
    return it == byId_.end() ? nullptr : allShopItem_[it->second].get();
}

std::optional<int32_t> ShopManager::ShipOf(int32_t unitId) const {
    const auto it = shipByUnit_.find(unitId);
    if (it == shipByUnit_.end()) return std::nullopt;
    return it->second;
}

std::span<const int> ShopManager::GetPartID(int32_t itemId) const {
    const ItemBase* item = Find(itemId);
    return item != nullptr ? item->PartEquip : std::span<const int>();
}

bool ShopManager::BHaveNullBag(const WarRole* warRole) {
    return warRole != nullptr && warRole->ItemManager && warRole->ItemManager->BHaveNullBag();
}

void ShopManager::Refuse(const WarRole& buyer, const char* text) {
    if (EconomyHooks::Current().ShowMessage) EconomyHooks::Current().ShowMessage(text, buyer.GetRoleIndex());
}

// ---- Rules --------------------------------------------------------------------------

bool ShopManager::HasOnlyOneItem(const ItemBase* currentitem, const ItemManagerForWarRole& bag) const {
    if (currentitem == nullptr || currentitem->OnlyOneNumber < 1) return false;
    for (const auto& held : bag.ItemList) {
        if (!held) continue;
        if (held->ItemID == currentitem->ItemID) return true;
        // A higher item of the same group blocks it; a lower or equal one does not.
        const ItemBase* entry = Find(held->ItemID);
        if (entry != nullptr && entry->OnlyOneNumber == currentitem->OnlyOneNumber &&
            entry->ItemLevel > currentitem->ItemLevel)
            return true;
    }
    return false;
}

bool ShopManager::HasOnlyOneItem(const ItemBase* currentitem) const {
    const WarRole* self = WarRoleMgr::GetInstance().GetSelf();
    if (self == nullptr || !self->ItemManager) return false;
    return HasOnlyOneItem(currentitem, *self->ItemManager);
}

FInt ShopManager::DeductParts(const ItemBase& item, const ItemManagerForWarRole& bag,
                              std::vector<const ItemBase*>* consumed) const {
    FInt price = item.Price;
    usedSubIds_.clear();
    // The lowest slot holding an unused copy of id, taken.
    auto take = [&](int32_t id) {
        for (const auto& held : bag.ItemList) {
            if (!held || held->ItemID != id) continue;
            if (std::find(usedSubIds_.begin(), usedSubIds_.end(), held->SubID) != usedSubIds_.end()) continue;
            usedSubIds_.push_back(held->SubID);
            price -= held->Price;
            if (consumed != nullptr) consumed->push_back(held.get());
            return true;
        }
        return false;
    };
    // Two levels: a direct part owned is used whole; a missing one is made of its own parts.
    for (int part : item.PartEquip) {
        if (take(part)) continue;
        if (const ItemBase* entry = Find(part))
            for (int sub : entry->PartEquip) take(sub);
    }
    return price;
}

FInt ShopManager::GetEquipPrice(int32_t itemID, const WarRole& buyer) const {
    const ItemBase* item = Find(itemID);
    if (item == nullptr) return FInt::Zero;
    if (!buyer.ItemManager) return AtLeastZero(item->Price);
    return AtLeastZero(DeductParts(*item, *buyer.ItemManager, nullptr));
}

FInt ShopManager::GetEquipPrice(int32_t itemID, int32_t playid) const {
    const WarRole* buyer = WarRoleMgr::GetInstance().GetRole(playid);
    return buyer != nullptr ? GetEquipPrice(itemID, *buyer) : FInt::Zero;
}

FInt ShopManager::GetShipPrice(const ItemBase* itembase, const WarRole& buyer) const {
    if (itembase == nullptr) return FInt::Zero;
    if (itembase->ItemID == buyer.CurrentShipID) return FInt::Zero;
    const ItemBase* current = Find(buyer.CurrentShipID);
    if (current == nullptr) return AtLeastZero(itembase->Price);
    if (itembase->ItemLevel == current->ItemLevel)
        return AtLeastZero(itembase->Price - current->Price * SellDiscount() / FInt(100));
    if (itembase->ItemLevel > current->ItemLevel) return AtLeastZero(itembase->Price - current->Price);
    return FInt::Zero;
}

FInt ShopManager::GetShipPrice(const ItemBase* itembase, int32_t playid) const {
    const WarRole* buyer = WarRoleMgr::GetInstance().GetRole(playid);
    return buyer != nullptr ? GetShipPrice(itembase, *buyer) : FInt::Zero;
}

FInt ShopManager::GetShipPrice(int32_t itemId, int32_t playid) const {
    return GetShipPrice(Find(itemId), playid);
}

// ---- Operations -----------------------------------------------------------------------

void ShopManager::BuyItem(int32_t itemID, int32_t playid) {
    if (WarRole* buyer = WarRoleMgr::GetInstance().GetRole(playid)) BuyItem(*buyer, itemID);
}

void ShopManager::BuyItem(WarRole& buyer, int32_t itemID) {
    ItemBase* item = Find(itemID);
    if (item == nullptr || !buyer.ItemManager || !buyer.MyCurrency) return;
    ItemManagerForWarRole& bag = *buyer.ItemManager;
    // Players cannot buy a second copy of a one-of-a-kind item; robots are not held to it.
    if (!buyer.IsAI && HasOnlyOneItem(item, bag)) return;
    if (!InStock(*item)) {
        Debug::Log("没有库存了。");
        Refuse(buyer, kSoldOut);
        return;
    }
    std::vector<const ItemBase*> consumed;
    const FInt price = AtLeastZero(DeductParts(*item, bag, &consumed));
    if (!bag.BHaveNullBag() && consumed.empty()) {
        Refuse(buyer, kBagFull);
        return;
    }
    if (!buyer.MyCurrency->SubtractCoin(price)) {
        Refuse(buyer, kNoGold);
        return;
    }
    for (const ItemBase* part : consumed) bag.RemoveItem(part);
    bag.AddItem(itemID);
    BattleCensus::Note(CensusCount::ItemPurchases);
    if (!buyer.IsAI) Analytics(CustomEventKeyE::Event_Key_BuyWeapons, std::string(item->ItemName));
    if (item->ShopInventory != -1) --item->ShopInventory;
    StockMoved();
}

void ShopManager::SellItem(int32_t bagIndex, int32_t playID) {
    if (WarRole* seller = WarRoleMgr::GetInstance().GetRole(playID)) SellItem(*seller, bagIndex);
}

void ShopManager::SellItem(WarRole& seller, int32_t bagIndex) {
    if (!seller.ItemManager) return;
    const int32_t sold = seller.ItemManager->SellItem(bagIndex);
    if (sold == 0) return;
    ItemBase* entry = Find(sold);
    if (entry != nullptr && entry->ShopInventory != -1) ++entry->ShopInventory;
    StockMoved();
}

void ShopManager::BuyShip(int32_t itemID, int32_t playid) {
    if (WarRole* buyer = WarRoleMgr::GetInstance().GetRole(playid)) BuyShip(*buyer, itemID);
}

void ShopManager::BuyShip(WarRole& buyer, int32_t itemID) {
    ItemBase* ship = Find(itemID);
    if (ship == nullptr || !buyer.MyCurrency) return;
    // Any other item would go through the ship change and turn the buyer into unit 0.
    if (ship->ItemType != ItemType_Enum::Ship) {
        Debug::LogWarning("购买船只失败: " + std::to_string(itemID) + " 不是船只");
        return;
    }
    if (!InStock(*ship)) {
        Debug::LogWarning("库存不够，购买失败");
        Refuse(buyer, kSoldOut);
        return;
    }
    ItemBase* old = Find(buyer.CurrentShipID);
    // The own ship or a lower one would cost nothing and still run a full ship change
    // (buffs cleared, cooldowns reset).
    if (ship->ItemID == buyer.CurrentShipID || (old != nullptr && ship->ItemLevel < old->ItemLevel)) {
        Debug::Log("船只购买被拒绝: " + std::to_string(itemID));
        return;
    }
    const EconomyHooks& hooks = EconomyHooks::Current();
    if (!hooks.NoteChangeShip) {
        Debug::LogError("船只购买被拒绝: 没有换船");
        return;
    }
    const FInt price = GetShipPrice(ship, buyer);
    if (!buyer.MyCurrency->SubtractCoin(price)) {
        Refuse(buyer, kNoGold);
        return;
    }
    const Unit* unit = buyer.GetUnit();
    const bool immediately = unit != nullptr && !unit->Dead();
    hooks.NoteChangeShip(buyer, ship->ModleID, ship->ItemID, ship->RoleID, immediately);
    BattleCensus::Note(CensusCount::ShipPurchases);
    if (!buyer.IsAI) Analytics(CustomEventKeyE::Event_Key_BuyShip, std::string(ship->ItemName));
    if (old != nullptr && old->ShopInventory != -1) ++old->ShopInventory;
    if (ship->ShopInventory != -1) --ship->ShopInventory;
    StockMoved();
}

void ShopManager::Hash(StateHasher& h) const {
    h.AddKeptRun(keptStock_, stockWrites_, [this](StateHasher& f) {
        f.Label("stock");
        f.Add(static_cast<uint64_t>(allShopItem_.size()));
        for (const auto& item : allShopItem_) {
            f.Add(item->ItemID);
            f.Add(item->ShopInventory);
        }
    });
}

}  // namespace naval
