#pragma once

#include "platform/di/ContextView.h"

namespace naval {

// Builds MainIslandsContext when it starts and runs its start command.
class MainIslandsBootstrap final : public ContextView {
  public:
    static void RegisterType();

  protected:
    void Start() override;
};

}  // namespace naval
