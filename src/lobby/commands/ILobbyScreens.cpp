/*
 * Supplies the current lobby screens: the installed ones or, until then, a default that works
 * through the window and message managers. The default tolerates either manager being absent, and
 * it keeps the inherited OpenNetLossBox, so callers retry a lost connection themselves.
 */
#include "lobby/commands/ILobbyScreens.h"

#include "app/windows/ShowMessageManager.h"
#include "app/windows/UIManager.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

// Through the window manager and the floating-message panel of the scene.
class WindowManagerScreens final : public ILobbyScreens {
  public:
    bool IsLoginWindowOpen() const override {
        return UIManager::Instance() != nullptr && UIManager::Instance()->IsOpen("LoginWindow");
    }
    void CloseLoginWindow() override {
        if (UIManager::Instance() != nullptr) UIManager::Instance()->CloseWindow("LoginWindow");
    }
    void ShowMessage(const std::string& text) override {
        if (ShowMessageManager::Instance() != nullptr)
            ShowMessageManager::Instance()->ShowMessage(text, -1, false);
        else
            Debug::Log(text);
    }
};

WindowManagerScreens g_default;
ILobbyScreens* g_installed = nullptr;

}  // namespace

ILobbyScreens& ILobbyScreens::Current() {
    return g_installed != nullptr ? *g_installed : g_default;
}

void ILobbyScreens::Install(ILobbyScreens* screens) {
    // Keeps the bare pointer without owning it, so the object must outlive its use here. Passing
    // null brings the default back.
    g_installed = screens;
}

}  // namespace naval
