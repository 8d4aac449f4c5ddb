#pragma once

// The battle's desktop keys (the map of platform/input/DesktopKeys): the number keys cast the
// skills in slot order aimed at the mouse (the ship's skills, then those of its items), B sails back to base, and in a local battle P pauses
// and goes on. Each key acts as the touch of its button does, so every cast leaves as an input
// record through the input collector; the touch controls stay as they are.

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace naval {

class BattleKeys final : public Component {
  public:
    // A battle of this device alone may be paused (the local battle against robots).
    bool pauseAllowed = false;

    // The cast of skill slot `slot` (0 up: the ship's skills, then its items'), or the
    // back-to-base skill for -1, aimed along the
    // screen direction `aim` (none: the ship's heading); false when there is no such button.
    static bool Cast(int slot, Vector2 aim);
    // The screen direction from the own ship to the mouse; zero without an own ship or camera.
    static Vector2 AimAtMouse();

  protected:
    void Update() override;
};

}  // namespace naval
