#pragma once

#include "lobby/net/messages/LobbyMessages.pb.h"

namespace naval {

// The six push signals; the application dispatches each to its command or window.
// Records are valid for the call only.
class IPushSignals {
  public:
    virtual ~IPushSignals() = default;
    virtual void MatchWaitConfirmResponse(const lobby::MatchWaitConfirmRes& push) = 0;
    virtual void MatchConfirmStatusResponse(const lobby::MatchConfirmStatusRes& push) = 0;
    virtual void MatchConfirmResultResponse(const lobby::MatchConfirmResultRes& push) = 0;
    virtual void ReceiveChatResponse(const lobby::ReceiveChatRes& push) = 0;
    virtual void CheckOnlineResponse(const lobby::CheckOnlineRes& push) = 0;
    virtual void MatchRoomNumberResponse(const lobby::MatchRoomNumberRes& push) = 0;
};

}  // namespace naval
