#pragma once

// Hands the battle's compiled trees to the runtime's set-up, so that every
// battle's workspace gets them when its AI starts. Call before the battle's AI
// start-up (the battle installs it with its managers).

namespace naval {

void InstallBattleTrees();

}  // namespace naval
