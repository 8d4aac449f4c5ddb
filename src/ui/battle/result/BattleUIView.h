#pragma once

// An older battle window that no code opens (a scene may place it): its view
// declares the old HUD's controls, and its one live button only logs.

#include <vector>

#include "app/windows/WindowMediator.h"
#include "app/windows/WindowView.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class Button;
class GameObject;

class BattleUIView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "BattleUIView";

    GameObject *SetButton = nullptr, *KillText = nullptr, *DeathText = nullptr, *AssistText = nullptr,
               *SignalImage = nullptr, *SignalText = nullptr, *WeatherImage = nullptr, *TimerText = nullptr,
               *Killnum = nullptr, *BeKillnum = nullptr, *ChatButton = nullptr, *CollectionButton = nullptr,
               *RetreatButton = nullptr, *AttackButton = nullptr, *SuspendButton = nullptr,
               *CastCancelButton = nullptr, *HeroMasgeButton = nullptr, *SkillButton = nullptr,
               *SkillButtonTwo = nullptr, *SkillButtonThree = nullptr, *AddSkillButton = nullptr,
               *CureButton = nullptr;
    // The buttons "Button" below "CureButtonTwo" and below "PromptingButton".
    Button* CureButtonTwo = nullptr;
    Button* PromptingButton = nullptr;

    void init();
    static void RegisterType();
};

class BattleUIMediator final : public WindowMediator {
  public:
    BattleUIView* view = nullptr;
    std::vector<int> TeamNumber_1;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}
    void SetReady();

  private:
    UiEvent<>::Id ready_ = 0;
};

}  // namespace naval
