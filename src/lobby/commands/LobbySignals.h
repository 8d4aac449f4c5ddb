/*
 * Gives the lobby's messages one signal type apiece, most of them stamped out by two macros that
 * are undefined again at the end. The classes are empty because the type itself does the work:
 * commands have a signal injected, or dispatch it, by its type, while many share the same payload
 * base. A request signal carries the record to send, the request command of the same name sends it
 * and raises the matching response signal, and a response command acts on that.
 */
#pragma once

// The lobby's signals. Request signals carry the request record, response
// signals the reply or push record; the plain-valued connection, coin and
// tavern signals are declared by the app layer.

#include <cstdint>
#include <string>

#include "app/contexts/AppSignals.h"
#include "lobby/commands/LobbyRecord.h"
#include "lobby/net/messages/LobbyMessages.pb.h"
#include "platform/di/Signal.h"

namespace naval {

// Carries nothing: the match push fills the shared room record first and then raises this, so a
// listener reads the room from there.
class UpdateRoomInfoSignal : public Signal<> {};
class ChangeRoleInfoSignal : public Signal<lobby::RoleInfo> {};
// A reply carrying an error text: the request's message id and the text, so
// the window that waits can tell the player instead of staying silent.
class LobbyErrorSignal : public Signal<std::int32_t, std::string> {};

// Pastes the name in front of the suffix: Login gives LoginRequestSignal. The semicolon is part of
// the macro, so the uses below stand without one.
#define NAVAL_LOBBY_REQUEST_SIGNAL(X) \
    class X##RequestSignal : public Signal<IRequestBase> {};
#define NAVAL_LOBBY_RESPONSE_SIGNAL(X) \
    class X##ResponseSignal : public Signal<IResponseBase> {};

// The spelling here is part of the type name. RequestCommands.h pastes the same token again, so a
// rename has to be made in both places.
NAVAL_LOBBY_REQUEST_SIGNAL(BuildUpgrade)
NAVAL_LOBBY_REQUEST_SIGNAL(CreateRole)
NAVAL_LOBBY_REQUEST_SIGNAL(CrewAdd)
NAVAL_LOBBY_REQUEST_SIGNAL(CrewData)
NAVAL_LOBBY_REQUEST_SIGNAL(CrewRefresh)
NAVAL_LOBBY_REQUEST_SIGNAL(CrewRemove)
NAVAL_LOBBY_REQUEST_SIGNAL(CrewUpdate)
NAVAL_LOBBY_REQUEST_SIGNAL(EnterRoom)
NAVAL_LOBBY_REQUEST_SIGNAL(ExitMatch)
NAVAL_LOBBY_REQUEST_SIGNAL(Feedback)
NAVAL_LOBBY_REQUEST_SIGNAL(GameOver)
NAVAL_LOBBY_REQUEST_SIGNAL(JoinChat)
NAVAL_LOBBY_REQUEST_SIGNAL(LeaveChat)
NAVAL_LOBBY_REQUEST_SIGNAL(Login)
NAVAL_LOBBY_REQUEST_SIGNAL(MatchConfirm)
NAVAL_LOBBY_REQUEST_SIGNAL(PrepareBattle)
NAVAL_LOBBY_REQUEST_SIGNAL(QiuckMatch)
NAVAL_LOBBY_REQUEST_SIGNAL(Ready)
NAVAL_LOBBY_REQUEST_SIGNAL(SelectHero)
NAVAL_LOBBY_REQUEST_SIGNAL(SelectHeroSkill)
NAVAL_LOBBY_REQUEST_SIGNAL(SelectRole)
NAVAL_LOBBY_REQUEST_SIGNAL(SendChat)
NAVAL_LOBBY_REQUEST_SIGNAL(SetNoviceStatus)
NAVAL_LOBBY_REQUEST_SIGNAL(SystemStatement)
NAVAL_LOBBY_REQUEST_SIGNAL(UserInfo)

class AddChatContentSignal : public Signal<IResponseBase> {};
// Raised by MatchRoomNumberResponseCommand, which passes on its own response record unchanged.
class ShowMatchNumberSignal : public Signal<IResponseBase> {};
// Some names here have no request twin, such as MatchWaitConfirm, ReceiveChat and CheckOnline,
// which the server pushes unasked.
NAVAL_LOBBY_RESPONSE_SIGNAL(BuildUpgrade)
NAVAL_LOBBY_RESPONSE_SIGNAL(CheckOnline)
NAVAL_LOBBY_RESPONSE_SIGNAL(CreateRole)
NAVAL_LOBBY_RESPONSE_SIGNAL(CrewAdd)
NAVAL_LOBBY_RESPONSE_SIGNAL(CrewData)
NAVAL_LOBBY_RESPONSE_SIGNAL(CrewRefresh)
NAVAL_LOBBY_RESPONSE_SIGNAL(CrewRemove)
NAVAL_LOBBY_RESPONSE_SIGNAL(CrewUpdate)
NAVAL_LOBBY_RESPONSE_SIGNAL(EnterRoom)
NAVAL_LOBBY_RESPONSE_SIGNAL(ExitMatch)
NAVAL_LOBBY_RESPONSE_SIGNAL(Feedback)
NAVAL_LOBBY_RESPONSE_SIGNAL(GameOver)
NAVAL_LOBBY_RESPONSE_SIGNAL(GameStart)
NAVAL_LOBBY_RESPONSE_SIGNAL(JoinChat)
NAVAL_LOBBY_RESPONSE_SIGNAL(LeaveChat)
NAVAL_LOBBY_RESPONSE_SIGNAL(Login)
NAVAL_LOBBY_RESPONSE_SIGNAL(MatchConfirmResult)
NAVAL_LOBBY_RESPONSE_SIGNAL(MatchConfirmStatus)
NAVAL_LOBBY_RESPONSE_SIGNAL(MatchRoomNumber)
NAVAL_LOBBY_RESPONSE_SIGNAL(MatchWaitConfirm)
NAVAL_LOBBY_RESPONSE_SIGNAL(PrepareBattle)
NAVAL_LOBBY_RESPONSE_SIGNAL(QiuckMatch)
NAVAL_LOBBY_RESPONSE_SIGNAL(ReceiveChat)
NAVAL_LOBBY_RESPONSE_SIGNAL(SelectRole)
NAVAL_LOBBY_RESPONSE_SIGNAL(SendChat)
NAVAL_LOBBY_RESPONSE_SIGNAL(SetNoviceStatus)
NAVAL_LOBBY_RESPONSE_SIGNAL(SystemStatement)
NAVAL_LOBBY_RESPONSE_SIGNAL(UserInfo)

#undef NAVAL_LOBBY_REQUEST_SIGNAL
#undef NAVAL_LOBBY_RESPONSE_SIGNAL

}  // namespace naval
