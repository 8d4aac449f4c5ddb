#pragma once

#include "platform/engine/Component.h"

namespace naval {

// Sizes its own object to the minimum or preferred size its layout
// providers report (a list's content growing with its items).
class ContentSizeFitter final : public Component {
  public:
    enum class FitMode { Unconstrained = 0, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();

    static void RegisterType();
};

}  // namespace naval
