#pragma once

#include <functional>

#include "platform/engine/Vector2.h"

namespace naval {

// An on-screen stick: a finger (or the mouse, through mouse-as-touch) that
// goes down inside the area becomes the stick's origin; the offset from it,
// scaled by the radius and capped at length 1, is the axis. Without a finger
// on it, W, A, S, D and the arrow keys push the stick instead.
class VirtualJoystick {
  public:
    // Screen area where a touch may take the stick: lower-left and upper-right corners.
    Vector2 areaMin{0.0f, 0.0f};
    Vector2 areaMax{960.0f, 540.0f};
    float radius = 100.0f;
    bool useKeyboard = true;
    // True for a point where a touch is meant for the interface (a button over the area): such a
    // touch does not take the stick. None: every touch in the area does.
    std::function<bool(Vector2 screen)> takenByInterface;

    std::function<void(Vector2 axis)> onMoveStart;
    std::function<void(Vector2 axis)> onMove;
    std::function<void()> onMoveEnd;

    // Reads this frame's input; call once per frame.
    void Update();

    Vector2 axis() const { return axis_; }
    bool active() const { return finger_ >= 0 || keyboardActive_; }
    bool touching() const { return finger_ >= 0; }
    int fingerId() const { return finger_; }
    Vector2 origin() const { return origin_; }
    // Knob position relative to the origin, in pixels (at most `radius` long).
    Vector2 knob() const { return axis_ * radius; }

  private:
    void SetAxis(Vector2 a, bool wasActive);

    int finger_ = -1;
    Vector2 origin_;
    Vector2 axis_;
    bool keyboardActive_ = false;
};

}  // namespace naval
