#pragma once

// An older battle window that no code opens (a scene may place it): four
// skill buttons, of which one only logs.

#include "app/windows/WindowMediator.h"
#include "app/windows/WindowView.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class Button;

class PromptingView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "PromptingView";

    // The buttons "Button" below "SkillButton", "SkillButton (1)", "SkillButton (2)", "AddSkillButton".
    Button* SkillButton = nullptr;
    Button* SkillButtonTwo = nullptr;
    Button* SkillButtonOne = nullptr;
    Button* AddSkillButton = nullptr;

    void init();
    void OpenSetFalse() {}
    static void RegisterType();
};

class PromptingMediator final : public WindowMediator {
  public:
    PromptingView* view = nullptr;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}
    void SetReady();
    void AddHeroInfoDetail() {}

  private:
    UiEvent<>::Id ready_ = 0;
};

}  // namespace naval
