#pragma once

// From the connection to a selected role in world chat.

#include "lobby/commands/LobbyResponseCommand.h"
#include "lobby/commands/LobbySignals.h"
#include "lobby/commands/RoleInformation.h"

namespace naval {

// The world chat room every join, leave and send uses.
inline constexpr const char* kWorldChannel = "WorldChannel";

class ConnectServerResponseCommand final : public Command {
  public:
    bool success = false;
    LoginRequestSignal* LoginRequestSignal_ = nullptr;

    void Inject(Injector& in) override { in(success)(LoginRequestSignal_); }
    void Execute() override;

    // Delay before the next automatic connect attempt: 1 s, doubling per
    // failure, at most 30 s; a success starts again from 1 s.
    static float NextRetryDelay();
    static void ResetRetries();

  private:
    static inline int failures_ = 0;
};

class LoginResponseCommand final : public LobbyResponseCommand<lobby::LoginRes> {
  public:
    RoleInformation* roleInformation = nullptr;
    SelectRoleRequestSignal* selectRoleRequestSignal = nullptr;
    CreateRoleRequestSignal* createRoleRequestSignal = nullptr;

    void Inject(Injector& in) override {
        LobbyResponseCommand::Inject(in);
        in(roleInformation)(selectRoleRequestSignal)(createRoleRequestSignal);
    }
    void Execute() override;
};

class CreateRoleResponseCommand final : public LobbyResponseCommand<lobby::CreateRoleRes> {
  public:
    SelectRoleRequestSignal* selectRoleRequestSignal = nullptr;

    void Inject(Injector& in) override {
        LobbyResponseCommand::Inject(in);
        in(selectRoleRequestSignal);
    }
    void Execute() override;
};

class SelectRoleResponseCommand final : public LobbyResponseCommand<lobby::SelectRoleRes> {
  public:
    RoleInformation* roleInformation = nullptr;
    ChangeCoinSignal* changeCoinSignal = nullptr;
    ChangeRoleInfoSignal* changeRoleInfoSignal = nullptr;
    JoinChatRequestSignal* joinChatRequestSignal = nullptr;
    DrunkeryInitSignal* drunkeryInitSignal = nullptr;

    void Inject(Injector& in) override {
        LobbyResponseCommand::Inject(in);
        in(roleInformation)(changeCoinSignal)(changeRoleInfoSignal)(joinChatRequestSignal)(drunkeryInitSignal);
    }
    void Execute() override;
};

}  // namespace naval
