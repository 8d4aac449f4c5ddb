#pragma once

#include <string>

namespace naval {

// What the lobby commands need of the harbour screens, which live in a higher
// layer: they install their implementation at start-up (tests a recording one).
class ILobbyScreens {
  public:
    virtual ~ILobbyScreens() = default;
    virtual bool IsLoginWindowOpen() const = 0;
    virtual void CloseLoginWindow() = 0;
    // A floating notice for the player.
    virtual void ShowMessage(const std::string& text) = 0;
    // Opens the lost-connection box, whose retry button connects again; false when
    // there is none, and the caller retries by itself.
    virtual bool OpenNetLossBox() { return false; }

    // The installed screens; a window-manager based default until one is installed.
    static ILobbyScreens& Current();
    static void Install(ILobbyScreens* screens);
};

}  // namespace naval
