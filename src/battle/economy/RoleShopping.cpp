#include "battle/economy/RoleShopping.h"

#include "battle/actions/units/Unit.h"
#include "battle/common/HandleClass.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/RecommendLogic.h"
#include "battle/economy/ShopManager.h"
#include "battle/roles/WarRole.h"

namespace naval {

int32_t TryBuyEquipment(WarRole& role) {
    const Unit* unit = role.GetUnit();
    ShopManager* shop = ShopManager::Instance();
    if (unit == nullptr || unit->State() == UnitState::Battle || shop == nullptr || !role.recommendLogic) return 0;
    int32_t bought = 0;
    for (int attempt = 0; attempt < 7; ++attempt) {
        RecommendLogic& advice = *role.recommendLogic;
        advice.Logic();
        const std::vector<CurrentPrice>& list = advice.GetFirstRecommendId(true);
        if (list.empty()) break;
        const int32_t id = list.front().nItemId;
        const ItemBase* item = shop->Find(id);
        if (item == nullptr) break;
        const int32_t before = role.MyCurrency ? role.MyCurrency->Coin() : 0;
        if (item->ItemType == ItemType_Enum::Ship) {
            shop->BuyShip(role, id);
        } else if (ShopManager::BHaveNullBag(&role)) {
            shop->BuyItem(role, id);
        } else {
            break;
        }
        if (role.MyCurrency && role.MyCurrency->Coin() != before) ++bought;
    }
    return bought;
}

bool DoEconomyHandle(const SpecialParam& special, WarRole& role) {
    ShopManager* shop = ShopManager::Instance();
    switch (static_cast<HandleEnum>(special.SpecialEnum)) {
        case HandleEnum::BuyItem:
            if (shop != nullptr) shop->BuyItem(role, special.param1);
            return true;
        case HandleEnum::SellItem:
            if (shop != nullptr) shop->SellItem(role, special.param1);
            return true;
        case HandleEnum::BuyShip:
            if (shop != nullptr) shop->BuyShip(role, special.param1);
            return true;
        case HandleEnum::AddCoin:
            // 5000 is the developer panel's marker and adds nothing.
            if (special.param1 != 5000 && role.MyCurrency) role.MyCurrency->AddCoin(special.param1);
            return true;
        default:
            return false;
    }
}

}  // namespace naval
