#pragma once

// The signals of the recommendation flow: a chosen build's item ids (from the
// builds window to the store) and the two purchases recommended next (from the
// recommendation logic to the left-up panel).

#include <array>
#include <vector>

#include "battle/economy/EconomyHooks.h"
#include "platform/di/Signal.h"

namespace naval {

class SetRecommendSignal : public Signal<std::vector<int>> {};
class SetRecommendlistSignal : public Signal<std::array<CurrentPrice, 2>> {};

}  // namespace naval
