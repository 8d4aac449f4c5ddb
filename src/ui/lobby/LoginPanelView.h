#pragma once

#include <string>

#include "app/windows/WindowView.h"

namespace naval {

class Button;
class Text;

// The login screen of the older login scene: a connect button and a status line.
class LoginPanelView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "LoginPanelView";

    Button* loginButton = nullptr;
    Text* loginText = nullptr;

    // Finds "Button" and "Tip" and asks the player to log in.
    void init();
    void SetLoginText(const std::string& text);
};

}  // namespace naval
