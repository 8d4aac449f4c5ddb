#pragma once

#include "platform/di/ContextView.h"

namespace naval {

// Builds LobbyContext when it starts and runs its start command.
class LobbyBootstrap final : public ContextView {
  public:
    static void RegisterType();

  protected:
    void Start() override;
};

}  // namespace naval
