#pragma once

// Table-driven shakes of the main camera. Every step moves the camera's local
// pose under its rig, so a shake adds to the rig's following without
// disturbing it; a new shake kills the running one first.

#include <vector>

#include "platform/tween/Tweener.h"

namespace naval {

class Camera;

class CameraShake {
  public:
    // The "ShakeInfo" row an own building's death on screen plays.
    static constexpr int BuildDieShakeId = 1;

    // Plays "ShakeInfo" row id on the main camera. A missing row, an empty
    // list or no main camera leaves any running shake alone.
    static void Process(int id);
    // Kills every running shake tween without completing it.
    static void KillAll();
    static const std::vector<Tweener>& Running() { return running_; }

  private:
    static inline std::vector<Tweener> running_;
};

}  // namespace naval
