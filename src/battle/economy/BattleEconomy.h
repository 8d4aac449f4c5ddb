#pragma once

// The battle's economy behind IBattleEconomy: the store, gold, experience,
// kill-note and build managers as components of one scene object, and the
// roles' own bags, purses, levels and advice. One per battle scene: made when
// the scene wakes, it installs itself and the ship change of a ship purchase
// (the buyer's NoteChangeShip), and takes both out again when it goes.
//
//   economy_ = std::make_unique<BattleEconomy>();   // the scene wakes
//   ... room set-up: InitExp, InitCurrency, InitShop, heroes, InitRecommend ...
//   economy_.reset();                                // the scene goes

#include "battle/roles/IBattleEconomy.h"

namespace naval {

class GameObject;

class BattleEconomy final : public IBattleEconomy {
  public:
    BattleEconomy();
    ~BattleEconomy() override;
    BattleEconomy(const BattleEconomy&) = delete;
    BattleEconomy& operator=(const BattleEconomy&) = delete;

    void InitExp() override;
    void InitCurrency() override;
    void InitShop() override;
    void InitRecommend() override;

    std::optional<int32_t> ShipItemOf(int32_t unitId) const override;
    void BuyItem(int32_t itemId, int32_t playerId) override;
    void SellItem(int32_t slot, int32_t playerId) override;
    void BuyShip(int32_t itemId, int32_t playerId) override;
    bool AddCoin(WarRole& role, int32_t amount) override;
    void TryBuyEquipment(WarRole& role) override;
    void AddExp(WarRole& role, int32_t value) override;
    void SetSchemeID(WarRole& role, int32_t roleId, int32_t scheme) override;
    void ChangeShip(WarRole& role) override;

    void Hash(StateHasher& h) const override;

    // The scene object that holds the managers.
    GameObject* Managers() const { return managers_; }

  private:
    GameObject* managers_ = nullptr;
};

}  // namespace naval
