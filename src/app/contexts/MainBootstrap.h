#pragma once

#include "platform/di/ContextView.h"

namespace naval {

// The start scene's bootstrap: builds the root context, keeps its object
// across scene loads and runs the music and analytics per-frame steps.
class MainBootstrap final : public ContextView {
  public:
    static void RegisterType();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace naval
