#pragma once

// A demo joystick of two interface rectangles and the two controls that use
// it: one moves an interface element, one a scene object. Scenes place them;
// nothing else calls them.

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace naval {

class RectTransform;

class YaoGan_ final : public Component {
  public:
    RectTransform* rectT_Viewport = nullptr;  // the stick's area
    RectTransform* rectT_Joy = nullptr;       // the knob
    int r_ = 0;
    Vector2 TestV2{};

    // Pulls a rectangle dragged beyond the radius back onto it (bound to a drag event).
    void On_Move(RectTransform* rect);
    // Half the area's width, in whole units.
    static int RadiusOf(float width) { return static_cast<int>(width) / 2; }

  protected:
    void Start() override;
    void Update() override;
};

class ShiYong_YaoGan final : public Component {
  public:
    RectTransform* rectPlayer = nullptr;
    YaoGan_* yaoGan_C = nullptr;

  protected:
    void Update() override;
};

class ShiYong3d final : public Component {
  public:
    YaoGan_* yaoGan_C = nullptr;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace naval
