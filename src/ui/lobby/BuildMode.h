#pragma once

namespace naval {

// The building menu's modes: open a building's function, or upgrade it.
enum class BuildMode { Normal = 0, Upgrade = 1 };

// What the building menu asks of a building: its current level and the
// highest level the upgrade table reaches; both 0 when the query fails.
struct BuildLv {
    int NowLv = 0;
    int ToLv = 0;
};

}  // namespace naval
