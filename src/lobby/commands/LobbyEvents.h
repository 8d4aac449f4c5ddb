#pragma once

#include "lobby/net/ILobbyEvents.h"
#include "lobby/net/IPushSignals.h"
#include "lobby/net/PushNotification.h"

namespace naval {

// The lobby client's view of the application, over the signal bridge:
// connect results are queued there and dispatched on the main thread one per
// frame, a time-out's reconnect dispatches the connect signal, and pushes,
// which the client's pump already delivers on the main thread, become their
// response signals at once, in the order the server sent them.
class LobbyEvents final : public ILobbyEvents, public IPushSignals {
  public:
    LobbyEvents();

    void DispatchConnect(bool connected) override;
    void PushNotification(std::int32_t messageId, const Response& response) override;
    void Reconnect() override;
    bool IsLoginWindowOpen() const override;

    void MatchWaitConfirmResponse(const lobby::MatchWaitConfirmRes& push) override;
    void MatchConfirmStatusResponse(const lobby::MatchConfirmStatusRes& push) override;
    void MatchConfirmResultResponse(const lobby::MatchConfirmResultRes& push) override;
    void ReceiveChatResponse(const lobby::ReceiveChatRes& push) override;
    void CheckOnlineResponse(const lobby::CheckOnlineRes& push) override;
    void MatchRoomNumberResponse(const lobby::MatchRoomNumberRes& push) override;

  private:
    naval::PushNotification pushes_;
};

}  // namespace naval
