/*
 * Declares the command that LobbyContext binds to its start signal.
 */
#pragma once

#include "platform/di/Command.h"
#include "platform/di/InjectionBinder.h"
#include "platform/di/MediationBinder.h"
#include "platform/engine/GameObject.h"

namespace naval {

// The old lobby's start command.
class LobbyStartCommand final : public Command {
  public:
    GameObject* contextView = nullptr;
    MediationBinder* mediationBinder = nullptr;
    InjectionBinder* injectionBinder = nullptr;

    // Execute hands these three pointers to the window manager, so injection has to come before
    // it.
    void Inject(Injector& in) override { in(contextView)(mediationBinder)(injectionBinder); }
    void Execute() override;
};

}  // namespace naval
