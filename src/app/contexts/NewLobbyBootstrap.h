#pragma once

#include "platform/di/ContextView.h"

namespace naval {

// Builds NewLobbyContext when it starts and runs its start command.
class NewLobbyBootstrap final : public ContextView {
  public:
    static void RegisterType();

  protected:
    void Start() override;
};

}  // namespace naval
