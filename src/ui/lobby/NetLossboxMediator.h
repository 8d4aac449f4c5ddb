/*
 * Declares the mediator of the lost-connection box, which knows the connection only through
 * connectServerRequestSignal.
 */
#pragma once

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class NetLossboxView;

class NetLossboxMediator final : public WindowMediator {
  public:
    NetLossboxView* view = nullptr;
    // Filled by Inject; if it stays null, a retry only closes the box.
    ConnectServerRequestSignal* connectServerRequestSignal = nullptr;

    void Inject(Injector& in) override;
    // Placed on the Toast layer, while the lobby window that opens it is on Common.
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Toast; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    // Starts a new connect and closes the box.
    void CallConnectServer();
    void ExitGame();

  private:
    // Listener ids from OnRegister, needed again in OnRemove.
    UiEvent<>::Id retry_ = 0;
    UiEvent<>::Id exit_ = 0;
};

}  // namespace naval
