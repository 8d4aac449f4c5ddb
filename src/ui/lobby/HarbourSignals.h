#pragma once

#include "platform/di/Signal.h"

namespace naval {

// The tavern holds the coin counter still (false) while coins fly into it and
// lets it follow the role's coins again (true).
class MenuCoinStateSignal : public Signal<bool> {};
// Coins that reached the held counter.
class MenuCoinAddSignal : public Signal<int> {};

}  // namespace naval
