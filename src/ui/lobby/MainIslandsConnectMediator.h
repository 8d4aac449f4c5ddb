#pragma once

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"

namespace naval {

class MainIslandsConnectView;

enum class LoginUIState { Login = 0, LoginLoss = 1 };

// Puts up the login window, starts the lobby connect when none is open,
// turns the spinner while it runs, opens the lost-connection box when it
// fails and the server notice once it succeeds.
class MainIslandsConnectMediator final : public WindowMediator {
  public:
    MainIslandsConnectView* view = nullptr;
    ConnectServerRequestSignal* connectServerRequestSignal = nullptr;
    ConnectServerResponseSignal* connectServerResponseSignal = nullptr;
    // The spinner's angle; never reset, so each attempt turns on from the last.
    float z = 0.0f;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Toast; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void CallConnectServer();
    void ConnectServer();
    void SetLoginUIState(LoginUIState state);
    void LoadingAni();
    void ConnectServerDone(bool success);

    static constexpr const char* kSpinKey = "LoadingAni";

  private:
    void StopSpinner();
    void ShowLoading(bool show);
    ListenerId request_ = 0;
    ListenerId response_ = 0;
};

}  // namespace naval
