#pragma once

#include <string>

#include "app/windows/WindowMediator.h"

namespace naval {

class UITips_TextView;

// The text tooltip's mediator. The tip shows the text its opener gave it;
// until one is given the label stays empty rather than showing filler.
class UITips_TextMediator final : public WindowMediator {
  public:
    UITips_TextView* view = nullptr;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override {}
    void OnShow() override { SetText(); }
    void OnHide() override {}

    // Writes the tip's text into the label.
    void SetText();
    // Gives the tip its text and shows it at once when the window is up.
    void SetTipText(std::string text);
    const std::string& tipText() const { return tipText_; }

  private:
    std::string tipText_;
};

}  // namespace naval
