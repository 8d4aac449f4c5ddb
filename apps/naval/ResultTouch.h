#pragma once

#include <string>

namespace naval {

// The scripted player's touch on the battle result window: once the window's touch tip shows it
// logs the reward shown (as "<prefix>: result window: ...; touched") and touches it, which loads
// the harbour. False while there is no window or it does not take the touch yet.
bool TouchResultWindow(const std::string& prefix);

}  // namespace naval
