#pragma once

// The minimap's element kinds and message states. "Owner" is the local
// player's camp, "enemy" the other one.

#include <cstdint>

namespace naval {

enum class MiniMapElementIconType : int32_t {
    Empty = 0,
    Owner_Soldier = 1,
    Owner_Tower = 2,
    Owner_Barracks = 3,
    Owner_ZhuCheng = 4,
    Owner_Hero = 5,
    owner_OccupyPointTower = 6,
    Enemy_Soldier = 7,
    Enemy_Tower = 8,
    Enemy_Barracks = 9,
    Enemy_ZhuCheng = 10,
    Enemy_Hero = 11,
    Enemy_OccupyPointTower = 12,
    Neutral_Fountain = 13,
    Neutral_Monster = 14,
    Neutral_Tower = 15,
    Neutral_OccupyPointTower = 16,
    Effect1 = 17,
    Effect2 = 18,
    Effect3 = 19,
};

enum class MiniMapElementStateType : int32_t { Create = 0, Update = 1, Destroy = 2 };

// The id that stands for no element.
inline constexpr int32_t kNoMiniMapElement = -1;

}  // namespace naval
