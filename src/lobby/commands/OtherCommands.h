#pragma once

// World chat, the notice, feedback, building upgrades, the tutorial status
// and the online check.

#include "app/contexts/AppSignals.h"
#include "lobby/commands/LobbyResponseCommand.h"
#include "lobby/commands/LobbySignals.h"
#include "lobby/commands/RoleInformation.h"

namespace naval {

class JoinChatResponseCommand final : public LobbyResponseCommand<lobby::JoinChatRes> {
  public:
    RoleInformation* roleInformation = nullptr;
    void Inject(Injector& in) override {
        LobbyResponseCommand::Inject(in);
        in(roleInformation);
    }
    void Execute() override;
};

class LeaveChatResponseCommand final : public LobbyResponseCommand<lobby::LeaveChatRes> {
  public:
    void Execute() override;
};

class SendChatResponseCommand final : public LobbyResponseCommand<lobby::SendChatRes> {
  public:
    void Execute() override {}
};

// A chat line (push 506) passed on to the chat windows.
class ReceiveChatResponseCommand final : public LobbyResponseCommand<lobby::ReceiveChatRes> {
  public:
    AddChatContentSignal* addChatContentSignal = nullptr;
    void Inject(Injector& in) override {
        LobbyResponseCommand::Inject(in);
        in(addChatContentSignal);
    }
    void Execute() override {
        if (Reply() != nullptr) addChatContentSignal->Dispatch(res);
    }
};

class SystemStatementResponseCommand final : public LobbyResponseCommand<lobby::SystemStatementRes> {
  public:
    // Set by the first notice of the run; the connect window reads it.
    static inline bool isGotSystemStatement = false;

    RoleInformation* roleInformation = nullptr;
    void Inject(Injector& in) override {
        LobbyResponseCommand::Inject(in);
        in(roleInformation);
    }
    void Execute() override;
};

// The player is thanked once the server has the feedback, not before.
class FeedbackResponseCommand final : public LobbyResponseCommand<lobby::FeedbackRes> {
  public:
    static constexpr const char* kSubmitted = "提交成功，感谢您的宝贵意见！";
    void Execute() override;
};

class BuildUpgradeResponseCommand final : public LobbyResponseCommand<lobby::BuildUpgradeRes> {
  public:
    RoleInformation* roleInformation = nullptr;
    ChangeCoinSignal* changeCoinSignal = nullptr;
    ChangeRoleInfoSignal* changeRoleInfoSignal = nullptr;
    void Inject(Injector& in) override {
        LobbyResponseCommand::Inject(in);
        in(roleInformation)(changeCoinSignal)(changeRoleInfoSignal);
    }
    void Execute() override;
};

class SetNoviceStatusResponseCommand final : public LobbyResponseCommand<lobby::SetNoviceStatusRes> {
  public:
    void Execute() override {
        if (Reply() != nullptr) Debug::Log("SetNoviceStatusResponseCommand");
    }
};

class CheckOnlineResponseCommand final : public LobbyResponseCommand<lobby::CheckOnlineRes> {
  public:
    void Execute() override {
        const lobby::CheckOnlineRes* push = Reply();
        if (push == nullptr) return;
        if (push->content().empty()) {
            Debug::LogWarning("Online check push without text; ignored");
            return;
        }
        Debug::Log(push->content());
    }
};

// The tutorial has ended: tells the lobby once per role of the run, however
// often the tutorial's end is reported. False when nothing was sent.
bool SendNoviceDone();
// Forgets what was sent (tests).
void ResetNoviceDone();

}  // namespace naval
