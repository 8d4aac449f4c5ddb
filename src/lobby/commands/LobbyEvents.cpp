/*
 * Routes what the lobby client reports to the signal bridge, and its question about the login
 * window to the installed screens. A raw push goes through `pushes_`, which holds this object as
 * its IPushSignals and calls back the typed method for the record, and that method dispatches the
 * matching signal. The bridge is looked up on every call, so with none present a connect result,
 * reconnect or push is dropped silently.
 */
#include "lobby/commands/LobbyEvents.h"

#include "app/contexts/MvcsManager.h"
#include "lobby/commands/ILobbyScreens.h"
#include "lobby/commands/LobbySignals.h"

namespace naval {

namespace {

// S is named by the caller and Record deduced, so IResponseBase clones the concrete type and a
// listener's As<Record>() finds it.
template <class S, class Record>
void DispatchPush(const Record& push) {
    if (MvcsManager* bridge = MvcsManager::Instance()) bridge->Dispatch<S>(IResponseBase(push));
}

}  // namespace

LobbyEvents::LobbyEvents() : pushes_(this) {
    pushes_.RegisterHandler();
}

void LobbyEvents::DispatchConnect(bool connected) {
    if (MvcsManager* bridge = MvcsManager::Instance()) bridge->DispatchConnect(connected);
}

void LobbyEvents::PushNotification(std::int32_t messageId, const Response& response) {
    pushes_.Handler(messageId, response);
}

void LobbyEvents::Reconnect() {
    if (MvcsManager* bridge = MvcsManager::Instance()) bridge->Reconnect();
}

bool LobbyEvents::IsLoginWindowOpen() const {
    return ILobbyScreens::Current().IsLoginWindowOpen();
}

void LobbyEvents::MatchWaitConfirmResponse(const lobby::MatchWaitConfirmRes& push) {
    DispatchPush<MatchWaitConfirmResponseSignal>(push);
}
void LobbyEvents::MatchConfirmStatusResponse(const lobby::MatchConfirmStatusRes& push) {
    DispatchPush<MatchConfirmStatusResponseSignal>(push);
}
void LobbyEvents::MatchConfirmResultResponse(const lobby::MatchConfirmResultRes& push) {
    DispatchPush<MatchConfirmResultResponseSignal>(push);
}
void LobbyEvents::ReceiveChatResponse(const lobby::ReceiveChatRes& push) {
    DispatchPush<ReceiveChatResponseSignal>(push);
}
void LobbyEvents::CheckOnlineResponse(const lobby::CheckOnlineRes& push) {
    DispatchPush<CheckOnlineResponseSignal>(push);
}
void LobbyEvents::MatchRoomNumberResponse(const lobby::MatchRoomNumberRes& push) {
    DispatchPush<MatchRoomNumberResponseSignal>(push);
}

}  // namespace naval
