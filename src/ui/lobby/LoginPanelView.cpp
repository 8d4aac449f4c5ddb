/*
 * Finds the login button and status line and writes the line's text, doing nothing when the line
 * is missing.
 */
#include "ui/lobby/LoginPanelView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace naval {

void LoginPanelView::init() {
    loginButton = GetControl<Button>("Button");
    loginText = GetControl<Text>("Tip");
    SetLoginText("请登录……");
}

void LoginPanelView::SetLoginText(const std::string& text) {
    if (loginText != nullptr) loginText->SetText(text);
}

}  // namespace naval
