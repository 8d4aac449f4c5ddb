#pragma once

// Items by "AllItem" row. A bag item gets the battle's next serial number as
// its SubID (a catalogue entry keeps 0): serials count per battle, so a
// second battle in the process numbers its items exactly like the first.

#include <cstdint>
#include <memory>

#include "battle/economy/ItemBase.h"

namespace naval {

class ItemFactory {
  public:
    // The row of itemId as a bag item of warRole with a fresh SubID; null without a row.
    static std::unique_ptr<ItemBase> GetItem(int32_t itemId, WarRole* warRole);
    // The row as an item of the class its type names, SubID 0; null for a type outside the five.
    static std::unique_ptr<ItemBase> GetItem(const ItemBaseConfig& pline, WarRole* warRole);
};

}  // namespace naval
