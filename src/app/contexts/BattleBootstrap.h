#pragma once

#include "platform/di/ContextView.h"

namespace naval {

// The battle scenes' bootstrap.
class BattleBootstrap final : public ContextView {
  public:
    static void RegisterType();

    // Set when this bootstrap had to start the music itself (the battle scene
    // was started without the start scene); the battle driver then ticks it.
    static inline bool bTestState = false;

  protected:
    void Start() override;

  private:
    static void AddFloatingMessages();
};

}  // namespace naval
