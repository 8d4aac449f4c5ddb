#pragma once

#include <string>

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"
#include "foundation/tables/WarRoleOwn.h"

namespace naval {

class TopUIView;

// The team bar's behaviour. It never polls the battle: the room set-up, a
// revival or a change of ship sends a player's portrait, the overhead bars
// send health fractions and the revive queue the seconds left.
class TopUIMediator final : public WindowMediator {
  public:
    TopUIView* view = nullptr;
    SetTopUIIconSignal* setIconSignal = nullptr;
    SetTopUIHpSignal* setTopUIHpSignal = nullptr;
    SetTopUIReviveCDSignal* setTopUIReviveCDSignal = nullptr;
    std::string TouXiangAtlasPath;

    TopUIMediator();
    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void SetRole(int playerId);
    void SetIcon(int playerId, int roleId, WarRoleOwn camp, bool ownHero);
    void SetHp(int playerId, float fraction);
    void SetReviveCD(int playerId, int seconds);

  private:
    ListenerId icon_ = 0;
    ListenerId hp_ = 0;
    ListenerId revive_ = 0;
};

}  // namespace naval
