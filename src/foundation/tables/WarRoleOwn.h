#pragma once

namespace naval {

// Camps of battle roles; the map grid stores owners as these values.
enum class WarRoleOwn : int {
    RedTeam = 0,
    BlueTeam = 1,
    Neutral = 2,
    Max = 3,
};

}  // namespace naval
