#pragma once

#include "platform/di/ContextView.h"

namespace naval {

// Builds LoginContext when it starts and runs its start command.
class LoginBootstrap final : public ContextView {
  public:
    static void RegisterType();

  protected:
    void Start() override;
};

}  // namespace naval
