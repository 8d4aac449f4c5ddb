#pragma once

#include <string>

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"
#include "lobby/commands/LobbySignals.h"
#include "ui/lobby/ReplyWatch.h"

namespace naval {

class MatchWaitingView;

// Queues for a match of the chosen size with the chosen ship, counts the wait
// up from the server's acceptance and leaves the queue on close.
class MatchWaitingMediator final : public WindowMediator {
  public:
    MatchWaitingView* view = nullptr;
    QiuckMatchRequestSignal* qiuckMatchRequestSignal = nullptr;
    QiuckMatchResponseSignal* qiuckMatchResponseSignal = nullptr;
    ExitMatchRequestSignal* exitMatchRequestSignal = nullptr;
    ShowMatchNumberSignal* showMatchNumberSignal = nullptr;
    MatchOffSignal* matchOffSignal = nullptr;
    LobbyErrorSignal* lobbyErrorSignal = nullptr;

    static inline int MatchType = 0;
    static inline int ShipId = 0;
    static void SetMatchType(int type) { MatchType = type; }
    static void SetInitShip(int unitId);
    static int GetShipId() { return ShipId; }

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::PopUI; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void RequestMatch();
    void GetResponse(const IResponseBase& reply);
    void GetNumInfo(const IResponseBase& push);
    void UpdateTime();
    void OnClose();
    // Whole seconds as "mm:ss"; minutes go on counting past 59.
    static std::string ToTime(double seconds);
    bool running() const { return _runTime; }

  protected:
    void Update() override { UpdateTime(); }

  private:
    bool _runTime = false;
    double _startTime = 0.0;
    double _waitTime = 0.0;
    ReplyWatch watch_;
    ListenerId number_ = 0;
    ListenerId response_ = 0;
};

}  // namespace naval
