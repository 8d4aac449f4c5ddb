#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/ComponentIndex.h"

namespace naval {

// Sizes its own object to the minimum or preferred size its layout
// providers report (a list's content growing with its items).
class ContentSizeFitter final : public Component, private Indexed<ContentSizeFitter> {
  public:
    ~ContentSizeFitter() override { IndexRemove(this); }
    enum class FitMode { Unconstrained = 0, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();

    static void RegisterType();

  protected:
    void OnEnable() override { IndexAdd(gameObject(), this); }
    void OnDisable() override { IndexRemove(this); }
};

}  // namespace naval
