#pragma once

// The economy as the roles, the battle API and the input application see it:
// the per-battle managers, the store's operations, the purse and the AI's
// shopping. The economy installs one for the battle; until then store
// operations and gold do nothing and count as refused.

#include <cstdint>
#include <optional>

namespace naval {

class StateHasher;
class WarRole;

class IBattleEconomy {
  public:
    virtual ~IBattleEconomy() = default;

    // The room set-up's per-battle initialisation, in its order (the store before the heroes).
    virtual void InitExp() {}
    virtual void InitCurrency() {}
    virtual void InitShop() {}
    virtual void InitRecommend() {}

    // The store's item id of the ship that unit sails; none when the store has no such ship.
    virtual std::optional<int32_t> ShipItemOf(int32_t /*unitId*/) const { return std::nullopt; }
    // Store operations of a player's hero (input records).
    virtual void BuyItem(int32_t /*itemId*/, int32_t /*playerId*/) {}
    virtual void SellItem(int32_t /*slot*/, int32_t /*playerId*/) {}
    virtual void BuyShip(int32_t /*itemId*/, int32_t /*playerId*/) {}
    // The role's purse gains `amount`; false when the role has no purse.
    virtual bool AddCoin(WarRole& /*role*/, int32_t /*amount*/) { return false; }
    // A robot hero's shopping round (out of battle only).
    virtual void TryBuyEquipment(WarRole& /*role*/) {}
    // Experience for the role (its experience record).
    virtual void AddExp(WarRole& /*role*/, int32_t /*value*/) {}
    // The purchase advice of a hero.
    virtual void SetSchemeID(WarRole& /*role*/, int32_t /*roleId*/, int32_t /*scheme*/) {}
    // The local player's ship changed (the recommendation information follows).
    virtual void ChangeShip(WarRole& /*role*/) {}

    virtual void Hash(StateHasher&) const {}

    static IBattleEconomy& Current();
    // Installs the battle's economy (not owned); null puts the empty one back.
    static void Install(IBattleEconomy* economy);
};

}  // namespace naval
