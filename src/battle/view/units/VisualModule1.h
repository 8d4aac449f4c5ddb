#pragma once

// Whether one role is drawn this frame: on screen within a margin, seen by
// the local player's side, not hidden by stealth, alive or in its death show.
// Read once per rendered frame; never feeds the simulation.

#include <cstdint>

#include "platform/engine/Vector3.h"

namespace naval {

class WarRole;

class VisualModule1 {
  public:
    // Screen margin in pixels.
    static constexpr float kOffset = 200.0f;

    // What the answer depends on, read from the role and the local side.
    struct Facts {
        bool dead = false;       // no unit, or its death show has ended
        bool deading = false;    // dead, its death show still running
        bool selfTeam = false;   // on the local player's side
        bool invisible = false;  // in stealth
        bool heroExists = false;
        bool seen = false;  // in the local side's list of seen roles of other camps
    };

    explicit VisualModule1(int32_t roleIndex = 0) : roleIndex_(roleIndex) {}

    // Refreshes the screen point through the main camera (and the interface point when
    // there is an interface camera) and answers _show.
    bool RefreshVisualState(const WarRole& role, bool uiCamera);
    void InvisibleState(bool on) { _onInvisible = on; }

    // In front of the camera and strictly inside the screen widened by the margin on every side.
    static bool OnScreen(Vector3 screen, int width, int height);
    // _show from the facts and the camera test; also gives _onView.
    static bool Decide(const Facts& f, bool onCamera, bool* onView = nullptr);
    static Facts FactsOf(const WarRole& role, bool invisible);

    bool OnCamera() const { return _onCamera; }
    bool OnView() const { return _onView; }
    bool Invisible() const { return _onInvisible; }
    Vector3 MCamScrPos() const { return mCamScrPos_; }
    Vector3 UICamWorPos() const { return uiCamWorPos_; }

  private:
    int32_t roleIndex_;
    bool _onView = true;
    bool _onCamera = false;
    bool _onInvisible = false;
    Vector3 mCamScrPos_{};
    Vector3 uiCamWorPos_{};
};

}  // namespace naval
