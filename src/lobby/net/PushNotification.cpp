/*
 * Keeps a table from message id to handler and runs the matching entry for each push.
 * RegisterHandler has to run before the first Handler call, because an id without an entry throws.
 */
#include "lobby/net/PushNotification.h"

#include <stdexcept>
#include <string>

namespace naval {

// Calling this twice changes nothing, since try_emplace keeps the entries already there.
void PushNotification::RegisterHandler() {
    using lobby::ERequestTypes;
    RegisterHandler(lobby::EMatchWaitConfirmRes, &IPushSignals::MatchWaitConfirmResponse);
    RegisterHandler(lobby::EMatchConfirmStatusRes, &IPushSignals::MatchConfirmStatusResponse);
    RegisterHandler(lobby::EMatchConfirmResultRes, &IPushSignals::MatchConfirmResultResponse);
    RegisterHandler(lobby::EReceiveChatRes, &IPushSignals::ReceiveChatResponse);
    RegisterHandler(lobby::ECheckOnlineRes, &IPushSignals::CheckOnlineResponse);
    RegisterHandler(lobby::EMatchRoomNumberRes, &IPushSignals::MatchRoomNumberResponse);
}

void PushNotification::Handler(std::int32_t messageId, const Response& response) const {
    const auto it = _responseHandlers.find(messageId);
    if (it == _responseHandlers.end())
        throw std::out_of_range("No push handler for message id " + std::to_string(messageId));
    // Exceptions from decoding or from a null signals_ pass through to the caller.
    it->second(response);
}

}  // namespace naval
