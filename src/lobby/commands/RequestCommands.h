#pragma once

// Every lobby request command: each sends its signal's record and turns the
// reply into its response signal.

#include "lobby/commands/LobbyRequestCommand.h"
#include "platform/di/Command.h"

namespace naval {

#define NAVAL_LOBBY_REQUEST_COMMAND(X, Res) \
    class X##RequestCommand final : public LobbyRequestCommand<lobby::Res, X##ResponseSignal> {};

NAVAL_LOBBY_REQUEST_COMMAND(Login, LoginRes)
NAVAL_LOBBY_REQUEST_COMMAND(CreateRole, CreateRoleRes)
NAVAL_LOBBY_REQUEST_COMMAND(SelectRole, SelectRoleRes)
NAVAL_LOBBY_REQUEST_COMMAND(JoinChat, JoinChatRes)
NAVAL_LOBBY_REQUEST_COMMAND(LeaveChat, LeaveChatRes)
NAVAL_LOBBY_REQUEST_COMMAND(SendChat, SendChatRes)
NAVAL_LOBBY_REQUEST_COMMAND(SystemStatement, SystemStatementRes)
NAVAL_LOBBY_REQUEST_COMMAND(Feedback, FeedbackRes)
NAVAL_LOBBY_REQUEST_COMMAND(QiuckMatch, QiuckMatchRes)
NAVAL_LOBBY_REQUEST_COMMAND(ExitMatch, ExitMatchRes)
NAVAL_LOBBY_REQUEST_COMMAND(BuildUpgrade, BuildUpgradeRes)
NAVAL_LOBBY_REQUEST_COMMAND(CrewData, CrewDataRes)
NAVAL_LOBBY_REQUEST_COMMAND(CrewRefresh, CrewRefreshRes)
NAVAL_LOBBY_REQUEST_COMMAND(CrewAdd, CrewAddRes)
NAVAL_LOBBY_REQUEST_COMMAND(CrewRemove, CrewRemoveRes)
NAVAL_LOBBY_REQUEST_COMMAND(CrewUpdate, CrewUpdateRes)
NAVAL_LOBBY_REQUEST_COMMAND(SetNoviceStatus, SetNoviceStatusRes)
NAVAL_LOBBY_REQUEST_COMMAND(GameOver, GameOverRes)

#undef NAVAL_LOBBY_REQUEST_COMMAND

// Opens the connection; the outcome comes back as ConnectServerResponseSignal
// through the signal bridge.
class ConnectServerRequestCommand final : public Command {
  public:
    void Execute() override {
        if (NetworkScript* net = NetworkScript::Instance()) net->Connect();
    }
};

}  // namespace naval
