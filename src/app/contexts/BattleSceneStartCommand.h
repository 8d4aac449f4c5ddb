#pragma once

#include "platform/di/Command.h"
#include "platform/di/InjectionBinder.h"
#include "platform/di/MediationBinder.h"
#include "platform/engine/GameObject.h"

namespace naval {

// The battle scenes' start command: scene music, the window manager, the war
// level from the scene name, and the HUD of that war level.
class BattleSceneStartCommand final : public Command {
  public:
    GameObject* contextView = nullptr;
    MediationBinder* mediationBinder = nullptr;
    InjectionBinder* injectionBinder = nullptr;

    void Inject(Injector& in) override { in(contextView)(mediationBinder)(injectionBinder); }
    void Execute() override;
};

}  // namespace naval
