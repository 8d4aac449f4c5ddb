#pragma once

#include "battle/loop/BattleInput.h"
#include "platform/engine/Vector2.h"

namespace naval {

// A finger on the HUD for a windowed local battle's last frames: it presses the
// first ship-skill button whose skill aims on the sea, drags out of it and
// holds, so the last frame (the screenshot) shows a skill being aimed.
class HudAimScript {
  public:
    // The press starts this many rendered frames before the last.
    static constexpr long kLead = 30;

    // After every rendered frame, with the frames still to come.
    void AfterFrame(long framesLeft);
    bool Pressed() const { return step_ >= 0; }

  private:
    int step_ = -1;
    Vector2 from_{};
    Vector2 to_{};
};

// The own hero sails straight for a point of the sea (world x, z) and holds there, for
// screenshots of what happens at that place: each step the nearest of the battle's sixteen
// directions towards it, none once within a unit of it.
ScriptedInput::Script SailTo(Vector2 target);

}  // namespace naval
