#pragma once

// The room's team list that a camp's kill rewards go to.

#include <vector>

#include "battle/common/RoomInformation.h"

namespace naval {

class WarRole;

// Team list 1 for red, 2 for blue, none for neutral, no killer or no room.
const std::vector<TeaMemberInfo>* TeamListOf(const WarRole* killer);

}  // namespace naval
