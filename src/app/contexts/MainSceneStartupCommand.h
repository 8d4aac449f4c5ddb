#pragma once

#include "app/contexts/AppSignals.h"
#include "platform/di/Command.h"

namespace naval {

// The start scene's start command: switches straight to the harbour, unless
// the run started in the replay scene "录像".
class MainSceneStartupCommand final : public Command {
  public:
    LoadSceneSignal* loadSceneSignal = nullptr;

    void Inject(Injector& in) override { in(loadSceneSignal); }
    void Execute() override;
};

}  // namespace naval
