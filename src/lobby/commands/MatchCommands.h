#pragma once

// From the quick-match queue into the battle scene, and the game-over report.

#include <string>

#include "app/IRoomInformation.h"
#include "app/contexts/AppSignals.h"
#include "lobby/commands/LobbyResponseCommand.h"
#include "lobby/commands/LobbySignals.h"
#include "lobby/commands/RoleInformation.h"

namespace naval {

// The battle scene of a war level: 3 "GameScene3", 1 and 2 "GameScene2", else "GameScene".
std::string BattleSceneOfWarLevel(int warLevel);

// The server's answer is shown by the waiting window itself.
class QiuckMatchResponseCommand final : public LobbyResponseCommand<lobby::QiuckMatchRes> {
  public:
    void Execute() override {}
};

class MatchWaitConfirmResponseCommand final : public LobbyResponseCommand<lobby::MatchWaitConfirmRes> {
  public:
    RoleInformation* roleInformation = nullptr;
    IRoomInformation* roomInformation = nullptr;
    UpdateRoomInfoSignal* updateRoomInfoSignal = nullptr;
    LoadSceneSignal* loadSceneSignal = nullptr;
    LeaveChatRequestSignal* leaveChatRequestSignal = nullptr;

    void Inject(Injector& in) override {
        LobbyResponseCommand::Inject(in);
        in(roleInformation)(roomInformation)(updateRoomInfoSignal)(loadSceneSignal)(leaveChatRequestSignal);
    }
    void Execute() override;
};

class MatchRoomNumberResponseCommand final : public LobbyResponseCommand<lobby::MatchRoomNumberRes> {
  public:
    ShowMatchNumberSignal* showMatchNumberSignal = nullptr;

    void Inject(Injector& in) override {
        LobbyResponseCommand::Inject(in);
        in(showMatchNumberSignal);
    }
    void Execute() override {
        if (Reply() != nullptr) showMatchNumberSignal->Dispatch(res);
    }
};

class ExitMatchResponseCommand final : public LobbyResponseCommand<lobby::ExitMatchRes> {
  public:
    void Execute() override {
        if (Reply() != nullptr) Debug::Log("ExitMatchResponseCommand");
    }
};

class GameOverResponseCommand final : public LobbyResponseCommand<lobby::GameOverRes> {
  public:
    RoleInformation* roleInformation = nullptr;

    void Inject(Injector& in) override {
        LobbyResponseCommand::Inject(in);
        in(roleInformation);
    }
    void Execute() override;
};

// Back to the harbour after a battle: joins world chat again, which the
// match push left, when the connection stayed open and no login follows.
class RejoinWorldChatCommand final : public Command {
  public:
    std::string sceneName;
    bool synLoad = false;
    FInt b_Issue;
    RoleInformation* roleInformation = nullptr;
    JoinChatRequestSignal* joinChatRequestSignal = nullptr;

    void Inject(Injector& in) override {
        in(sceneName)(synLoad)(b_Issue)(roleInformation)(joinChatRequestSignal);
    }
    void Execute() override;
};

}  // namespace naval
