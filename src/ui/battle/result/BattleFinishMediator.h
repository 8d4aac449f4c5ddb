#pragma once

#include "app/windows/WindowMediator.h"
#include "lobby/commands/LobbySignals.h"
#include "platform/ui/UiEvent.h"
#include "ui/battle/result/GameOverReport.h"

namespace naval {

class BattleFinishView;

// Shows the battle's result, reports it to the lobby in a matched battle and
// shows the reward the lobby grants; a touch, possible once the touch tip
// shows, goes back to the harbour. The tutorial shows the result only.
class BattleFinishMediator final : public WindowMediator {
  public:
    static constexpr float kTipAfterReward = 3.0f;
    static constexpr float kTipWithoutReply = 5.0f;
    static constexpr float kTutorialTip = 3.0f;
    static constexpr const char* kTouchTip = "点击屏幕继续";

    BattleFinishView* view = nullptr;
    GameOverRequestSignal* FinishReq = nullptr;
    GameOverResponseSignal* FinishRes = nullptr;
    bool waitToEnd = false;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void SendReq();
    void ShowResult();
    void GetReward(const IResponseBase& reply);
    void ToEnd();
    void ShowTouchTip();
    void OnTouch();
    // The window was touched: the way out was taken.
    bool Left() const { return left_; }

    // The report of the battle that just ended (from the battle's end record).
    static GameOverReport CurrentReport();

  private:
    bool listening_ = false;
    bool left_ = false;
    ListenerId reply_ = 0;
    UiEvent<>::Id touch_ = 0;
};

}  // namespace naval
