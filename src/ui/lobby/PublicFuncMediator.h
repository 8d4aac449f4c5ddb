#pragma once

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"
#include "ui/lobby/HarbourSignals.h"

namespace naval {

class PublicFuncView;

// The function bar: the coin counter follows the role's coins unless the
// tavern holds it still.
class PublicFuncMediator final : public WindowMediator {
  public:
    PublicFuncView* view = nullptr;
    ChangeCoinSignal* changeCoinSignal = nullptr;
    MenuCoinStateSignal* coinStateSignal = nullptr;
    MenuCoinAddSignal* coinAddSignal = nullptr;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void SetVersion();
    void CoinState(bool follow);
    void CoinAdd(int amount);
    void ChangeCoin(int coins);
    int nowCoin() const { return _nowCoin; }

  private:
    void ShowCoin();
    // 1 holds the counter still; 0 or -1 lets it follow.
    int _coinListener = 0;
    int _nowCoin = 0;
    ListenerId change_ = 0;
    ListenerId state_ = 0;
    ListenerId add_ = 0;
};

}  // namespace naval
