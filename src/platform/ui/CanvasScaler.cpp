/*
 * Works out the factor that a canvas is scaled by for a given screen size, either a constant or a
 * blend of the width and height ratios.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/UiFields.h"

namespace naval {

float CanvasScaler::ScaleFor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // The logarithms below need positive ratios, so an empty screen or reference gives 1.
    if (w <= 0.0f || h <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float lw = std::log2(w / referenceResolution.x);
    const float lh = std::log2(h / referenceResolution.y);
    // Blending exponents gives a geometric mean: 3840x1080 against 1920x1080 has lw 1 and lh 0, so
    // m 0.5 gives about 1.414.
    return std::pow(2.0f, lw + (lh - lw) * m);
}

void CanvasScaler::RegisterType() {
    ComponentRegistry::Instance()
        .Register<CanvasScaler>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
    UiFields::Enum("CanvasScaler", "uiScaleMode", &CanvasScaler::uiScaleMode);
}

}  // namespace naval
