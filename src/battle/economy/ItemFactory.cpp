/*
 * Turns a table row into an item object. The overload taking a row picks the class from the row's
 * type and initialises it; the overload taking an id looks the row up, goes through the first and
 * numbers the result. The caller owns what it gets.
 */
#include "battle/economy/ItemFactory.h"

#include "battle/common/BattleSession.h"
#include "battle/economy/WeaponItem.h"

namespace naval {

// Every kind made here shares the items' recycled blocks.
static_assert(sizeof(ItemBase) <= kItemBlock && sizeof(WeaponItem) <= kItemBlock &&
              sizeof(EquipItem) <= kItemBlock && sizeof(PropItem) <= kItemBlock);

std::unique_ptr<ItemBase> ItemFactory::GetItem(int32_t itemId, WarRole* warRole) {
    const ItemBaseConfig* row = ItemBaseConfigManager::Instance().GetItem(itemId);
    if (row == nullptr) return nullptr;
    std::unique_ptr<ItemBase> item = GetItem(*row, warRole);
    // Numbered only once an item exists, so an unknown id or an unusable type uses up no serial.
    if (item) item->SubID = static_cast<int32_t>(BattleSession::Current().NewItemSerial());
    return item;
}

std::unique_ptr<ItemBase> ItemFactory::GetItem(const ItemBaseConfig& pline, WarRole* warRole) {
    ItemType_Enum type;
    if (!pline.ItemType(type)) return nullptr;
    std::unique_ptr<ItemBase> item;
    switch (type) {
        case ItemType_Enum::Weapon:
            item = std::make_unique<WeaponItem>();
            break;
        case ItemType_Enum::Ship:
            item = std::make_unique<ItemBase>();
            break;
        case ItemType_Enum::Prop:
            item = std::make_unique<PropItem>();
            break;
        case ItemType_Enum::Equip:
        case ItemType_Enum::Sail:
            item = std::make_unique<EquipItem>();
            break;
    }
    // A type value outside the cases leaves item null and ends here, before Init would dereference
    // it.
    if (!item) return nullptr;
    item->Init(warRole, pline);
    return item;
}

}  // namespace naval
