#pragma once

#include <string>
#include <vector>

#include "battle/attributes/AttributeInfo.h"

namespace naval {

// Duty of a sailor, and the line-up position it takes on the ship.
enum class SailorTypeEnum : int {
    HangHaiShi = 0,
    ZhangDuoShou = 1,
    FengFanShou = 2,
    ShuiShouZhang = 3,
    HuoPaoShou = 4,
    XiuLiJiang = 5,
    Count = 6,
};

// Filter of the crew tab: all, or one duty (its value minus one).
enum class SailorUITypeEnum : int {
    All = 0,
    HangHaiShi = 1,
    ZhangDuoShou = 2,
    FengFanShou = 3,
    ShuiShouZhang = 4,
    HuoPaoShou = 5,
    XiuLiJiang = 6,
    Count = 7,
};

// Tab of the tavern window.
enum class DrunkeryTypeEnum : int { Drunkery = 0, Lineup = 1, Sailor = 2 };

// A sailor of the tavern: on offer (SailorId 0) or owned.
struct Sailor {
    int SailorId = 0;
    std::string Name;
    int SailorType = 0;
    int StarLevel = 0;
    std::string Icon;
    int Price = 0;
    int RemovePrice = 0;
    bool IsBought = false;
    int index = 0;
    // One attribute id per set.
    std::vector<AttributeInfo> AttributeList;
};

}  // namespace naval
