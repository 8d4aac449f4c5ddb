/*
 * Passes the battle's economy calls on to the managers and to the role's own purse and experience,
 * keeping no amounts itself. The constructor creates the managers first and then makes this object
 * the current economy, so the Init calls of the room set-up find them awake. Shop, gold,
 * experience and build managers are looked up afresh at each call, and a call that finds none does
 * nothing.
 */
#include "battle/economy/BattleEconomy.h"

#include "battle/economy/CurrencyManager.h"
#include "battle/economy/EconomyHooks.h"
#include "battle/economy/EconomySetUp.h"
#include "battle/economy/ExpManager.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/MyExpClass.h"
#include "battle/economy/RecommendInfoManager.h"
#include "battle/economy/RecommendMgr.h"
#include "battle/economy/RoleShopping.h"
#include "battle/economy/ShopManager.h"
#include "battle/roles/WarRole.h"
#include "platform/engine/GameObject.h"

namespace naval {

BattleEconomy::BattleEconomy() {
    // An object of its own: the managers wake at once, before the room set-up needs them.
    managers_ = GameObject::Create("EconomyManagers");
    EconomySetUp::AddManagers(*managers_);
    // The lambda captures nothing and works on the buyer it is handed, so the hook holds no
    // pointer to this object.
    EconomyHooks::Current().NoteChangeShip = [](WarRole& buyer, const std::string& modelId, int32_t shipId,
                                                int32_t roleId, bool immediately) {
        buyer.NoteChangeShip(modelId, shipId, roleId, immediately);
    };
    // Comes last, so that whoever reaches the economy through Current() finds the managers and the
    // hook in place.
    Install(this);
}

BattleEconomy::~BattleEconomy() {
    // A stand-in installed later (a test's) stays; the ship change leaves with the battle.
    if (&Current() == this) Install(nullptr);
    EconomyHooks::Current().NoteChangeShip = nullptr;
}

void BattleEconomy::InitExp() {
    if (ExpManager* exp = ExpManager::Instance()) exp->Init();
}

void BattleEconomy::InitCurrency() {
    if (CurrencyManager* gold = CurrencyManager::Instance()) gold->Init();
}

void BattleEconomy::InitShop() {
    if (ShopManager* shop = ShopManager::Instance()) shop->Init();
}

void BattleEconomy::InitRecommend() {
    EconomySetUp::InitAfterHeroes();
}

std::optional<int32_t> BattleEconomy::ShipItemOf(int32_t unitId) const {
    const ShopManager* shop = ShopManager::Instance();
    // Without a shop the answer is empty, not an item number of 0.
    return shop != nullptr ? shop->ShipOf(unitId) : std::nullopt;
}

void BattleEconomy::BuyItem(int32_t itemId, int32_t playerId) {
    if (ShopManager* shop = ShopManager::Instance()) shop->BuyItem(itemId, playerId);
}

void BattleEconomy::SellItem(int32_t slot, int32_t playerId) {
    if (ShopManager* shop = ShopManager::Instance()) shop->SellItem(slot, playerId);
}

void BattleEconomy::BuyShip(int32_t itemId, int32_t playerId) {
    if (ShopManager* shop = ShopManager::Instance()) shop->BuyShip(itemId, playerId);
}

bool BattleEconomy::AddCoin(WarRole& role, int32_t amount) {
    // False means the role has no purse and nothing was added; true says only that the amount was
    // handed to the purse.
    if (!role.MyCurrency) return false;
    role.MyCurrency->AddCoin(amount);
    return true;
}

void BattleEconomy::TryBuyEquipment(WarRole& role) {
    // The qualifier picks the free function: the bare name would find this method, which would
    // then call itself without end.
    naval::TryBuyEquipment(role);
}

void BattleEconomy::AddExp(WarRole& role, int32_t value) {
    if (role.MyExp) role.MyExp->AddExp(value);
}

void BattleEconomy::SetSchemeID(WarRole& role, int32_t roleId, int32_t scheme) {
    RecommendMgr::GetInstance().SetSchemeID(&role, roleId, scheme);
}

void BattleEconomy::ChangeShip(WarRole& role) {
    // Noted before the ship changes: the builds compare the new ship with the one still sailed.
    if (RecommendInfoManager* builds = RecommendInfoManager::Instance()) builds->ChangeShip(role.NoteshipId);
}

void BattleEconomy::Hash(StateHasher& h) const {
    EconomySetUp::Hash(h);
}

}  // namespace naval
