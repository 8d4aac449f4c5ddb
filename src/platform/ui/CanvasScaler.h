#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace naval {

// Sets its root canvas's scale factor from the screen size: against a
// reference resolution, blending between matching the width (0) and the
// height (1) on a log scale.
class CanvasScaler final : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 1.0f;
    float scaleFactor = 1.0f;  // constant pixel size

    float ScaleFor(float screenWidth, float screenHeight) const;

    static void RegisterType();
};

}  // namespace naval
