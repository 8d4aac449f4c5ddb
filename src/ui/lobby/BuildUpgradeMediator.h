#pragma once

#include <functional>

#include "app/windows/WindowMediator.h"
#include "lobby/commands/LobbySignals.h"
#include "ui/lobby/ReplyWatch.h"

namespace naval {

class BuildUpgradeView;
class RoleInformation;

// Sends one building's upgrade request and closes on its reply. One request
// is out at a time; only the reply for this building closes the window; an
// error reply, or none, is told to the player and the button works again.
class BuildUpgradeMediator final : public WindowMediator {
  public:
    BuildUpgradeView* view = nullptr;
    BuildUpgradeRequestSignal* buildUpgradeRequestSignal = nullptr;
    BuildUpgradeResponseSignal* buildUpgradeResponseSignal = nullptr;
    RoleInformation* roleInformation = nullptr;
    LobbyErrorSignal* lobbyErrorSignal = nullptr;

    // Set before the window opens by the building that opens it.
    static int BuildId() { return buildId_; }
    static void SetBuildId(int id) { buildId_ = id; }
    static inline std::function<void()> Success;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::PopUI; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void OnUp();
    void OnClose();
    void Close();
    void UpgradeResponse(const IResponseBase& reply);
    void SetBuildInfo();
    bool isMax() const { return _isMax; }
    bool waiting() const { return watch_.waiting(); }

  private:
    static inline int buildId_ = 0;
    bool _isMax = false;
    bool closed_ = false;
    ReplyWatch watch_;
    ListenerId response_ = 0;
};

}  // namespace naval
