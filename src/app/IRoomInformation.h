#pragma once

// The match room model as the app's contexts bind it: the battle's own model
// (battle/common/RoomInformation.h), one instance shared by the lobby's
// commands, the battle HUD and the battle, which reaches it through the seam
// the program installs. A new model holds no room (room id 0).

#include "battle/common/RoomInformation.h"
