#pragma once

// The in-battle store: one catalogue item per "AllItem" row with its stock
// (shared by all players, -1 unlimited), and the rules for buying equipment
// (an item's price less the parts the buyer already owns, two levels deep),
// selling it back and trading the current ship for another. Purchases arrive
// as input records and from the robots' AI ticks; every client applies the
// same ones in the same order, so nothing here depends on the client.
//
// The purchase operations come in two forms: by player id (as the input
// records name the buyer) and by the acting role itself.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "battle/common/StateHasher.h"
#include "battle/economy/SceneInstance.h"
#include "math/FInt.h"

namespace naval {

class ItemBase;
class ItemManagerForWarRole;
class StateHasher;
class WarRole;

class ShopManager final : public SceneInstance<ShopManager> {
  public:
    static constexpr const char* kSoldOut = "物品库存不足";
    static constexpr const char* kBagFull = "物品栏已满";
    static constexpr std::size_t kItemsStocked = 128;
    static constexpr const char* kNoGold = "金币不足";

    ShopManager();
    ~ShopManager() override;

    // The catalogue of this battle, in file order.
    void Init();

    void BuyItem(int32_t itemID, int32_t playid);
    void BuyItem(WarRole& buyer, int32_t itemID);
    void SellItem(int32_t bagIndex, int32_t playID);
    void SellItem(WarRole& seller, int32_t bagIndex);
    void BuyShip(int32_t itemID, int32_t playid);
    void BuyShip(WarRole& buyer, int32_t itemID);

    // The price after the owned parts are deducted, never below 0.
    FInt GetEquipPrice(int32_t itemID, int32_t playid) const;
    FInt GetEquipPrice(int32_t itemID, const WarRole& buyer) const;
    // The trade-in price of a ship for the role, never below 0.
    FInt GetShipPrice(const ItemBase* itembase, int32_t playid) const;
    FInt GetShipPrice(int32_t itemId, int32_t playid) const;
    FInt GetShipPrice(const ItemBase* itembase, const WarRole& buyer) const;
    // The uniqueness rule against the local player's bag (the HUD's greyed items).
    bool HasOnlyOneItem(const ItemBase* currentitem) const;
    // The uniqueness rule against a bag.
    bool HasOnlyOneItem(const ItemBase* currentitem, const ItemManagerForWarRole& bag) const;
    // The direct parts of an item; empty without a catalogue entry.
    std::span<const int> GetPartID(int32_t itemId) const;
    static bool BHaveNullBag(const WarRole* warRole);

    // The catalogue entry of that id (the first one), or null.
    ItemBase* Find(int32_t itemId) const;
    const std::vector<std::unique_ptr<ItemBase>>& AllShopItem() const { return allShopItem_; }
    // The item id of the catalogue's first ship entry for that unit, or none.
    std::optional<int32_t> ShipOf(int32_t unitId) const;

    // Every entry's id and stock, in catalogue order, kept under the count of the stock's writes.
    void Hash(StateHasher& h) const;

  protected:
    void OnDestroy() override;

  private:
    // Price less the owned parts; consumed gets the bag items used (null: price only).
    FInt DeductParts(const ItemBase& item, const ItemManagerForWarRole& bag,
                     std::vector<const ItemBase*>* consumed) const;
    static void Refuse(const WarRole& buyer, const char* text);

    // Moved with every write to the list or an entry's stock: an entry's id and stock are written
    // here, and in its Init before it joins the list, alone.
    void StockMoved() { ++stockWrites_; }
    uint64_t stockWrites_ = 0;
    KeptRun<uint64_t> keptStock_;
    std::vector<std::unique_ptr<ItemBase>> allShopItem_;
    std::map<int32_t, size_t> byId_;
    // Unit id to its first ship entry's item id: each spawn asks for its ship.
    std::map<int32_t, int32_t> shipByUnit_;
    // Scratch of the part deduction, kept to spare allocations.
    mutable std::vector<int32_t> usedSubIds_;
};

}  // namespace naval
