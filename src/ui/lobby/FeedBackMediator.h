#pragma once

#include "app/windows/WindowMediator.h"
#include "lobby/commands/LobbySignals.h"

namespace naval {

class FeedBackView;

// Sends the typed feedback and closes; the thanks come with the server's
// reply (the feedback reply command), so nothing is promised before it.
class FeedBackMediator final : public WindowMediator {
  public:
    FeedBackView* view = nullptr;
    FeedbackRequestSignal* feedbackRequestSignal = nullptr;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::PopUI; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void OnSend();
    void OnClose();
};

}  // namespace naval
