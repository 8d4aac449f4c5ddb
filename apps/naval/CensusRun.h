#pragma once

// The battle census of a battle the client plays in its own loop without a relay (the tutorial's
// battle), as `--local-battle --census` gives it for a headless one: every logic frame is scanned,
// and when the battle ends its census lines go to the console, each starting with "census:".

#include <optional>

#include "battle/common/BattleCensus.h"

namespace naval {

class SceneObjSprite;

class CensusRun {
  public:
    // After every rendered frame.
    void AfterFrame();

  private:
    const SceneObjSprite* watched_ = nullptr;
    bool told_ = false;
    // As of the battle's last frame: the session that holds the census ends with the battle.
    std::optional<BattleCensus> counted_;
};

}  // namespace naval
