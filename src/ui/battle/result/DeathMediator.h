#pragma once

#include <cstdint>

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class DeathView;

// Counts down the own hero's revive on the combat clock from the moment its
// death signal arrives, reading the end time the revive queue fixed; the
// overlay clears once the combat clock passes it. The window stays open for
// the whole battle with the overlay hidden while the hero lives.
class DeathMediator final : public WindowMediator {
  public:
    DeathView* view = nullptr;
    PlayerDeadSignal* playerDeadSignal = nullptr;
    bool ShowStart = false;
    // Combat time (ms) at which the revive queue revives the hero.
    int32_t EndTime = 0;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void DeadTimeShow();
    void DeathInfo();
    void CloseDeadTimeShow();
    // The seconds the label shows at combat time `now`.
    int32_t SecondsLeft(int32_t now) const;

  protected:
    void Update() override;

  private:
    // The tutorial's revive queue holds the hero far longer than the wait it
    // stands for (its set pieces revive it); the label shows the wait itself.
    int32_t ShownEnd() const;
    bool HeroBack() const;

    ListenerId dead_ = 0;
    UiEvent<>::Id click_ = 0;
    bool tutorial_ = false;
};

}  // namespace naval
