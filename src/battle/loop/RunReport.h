#pragma once

// The words of the headless runs' progress and result lines.

#include <cstdint>
#include <cstdio>
#include <string>

#include "battle/common/Global.h"
#include "foundation/tables/WarRoleOwn.h"

namespace naval {

// Simulated time of that many logic frames, "m:ss".
inline std::string SimulatedTime(uint32_t frames) {
    const uint32_t seconds = frames / static_cast<uint32_t>(Global::FrameRate);
    char text[32];
    std::snprintf(text, sizeof text, "%u:%02u", seconds / 60, seconds % 60);
    return text;
}

inline const char* CampName(WarRoleOwn own) {
    return own == WarRoleOwn::RedTeam ? "red" : own == WarRoleOwn::BlueTeam ? "blue" : "neutral";
}

// "the red base was destroyed", or "no base destroyed".
inline std::string BattleResultText(bool gameOver, WarRoleOwn defeated) {
    return gameOver ? std::string("the ") + CampName(defeated) + " base was destroyed"
                    : std::string("no base destroyed");
}

}  // namespace naval
