/*
 * Declares the match window's mediator, whose mode handlers differ just in the number they pass to
 * Queue.
 */
#pragma once

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"

namespace naval {

class MatchView;

class MatchMediator final : public WindowMediator {
  public:
    MatchView* view = nullptr;
    MatchOffSignal* matchOffSignal = nullptr;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void OnReturn();
    // The number is the request's room type and not the team size: 3V3 sends 2 and 5V5 sends 3.
    void On1V1() { Queue(1); }
    void On3V3() { Queue(2); }
    void On5V5() { Queue(3); }
    void SetOff();

  private:
    void Queue(int matchType);
    ListenerId off_ = 0;
};

}  // namespace naval
