/*
 * Declares the mediator between the login panel and the connect signals; listeners added in
 * OnRegister are taken off in OnRemove by their stored ids.
 */
#pragma once

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"
#include "lobby/commands/LobbySignals.h"
#include "platform/ui/UiEvent.h"

namespace naval {

// Only a pointer is held, so the source file includes the full type.
class LoginPanelView;

// Starts the lobby connect on a press and shows the outcome of every connect.
class LoginPanelMediator final : public WindowMediator {
  public:
    // Filled by Inject; each of these may be null and is tested before use.
    LoginPanelView* view = nullptr;
    ConnectServerRequestSignal* connectServerRequestSignal = nullptr;
    ConnectServerResponseSignal* connectServerResponseSignal = nullptr;
    LoginResponseSignal* loginResponseSignal = nullptr;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void Login();
    void CallConnectServer();
    void ConnectServerDone(bool success);
    void FulfillLoginRequest(const IResponseBase& reply);

  private:
    // Ids returned by AddListener, needed again for removal.
    UiEvent<>::Id click_ = 0;
    ListenerId connected_ = 0;
    ListenerId login_ = 0;
};

}  // namespace naval
