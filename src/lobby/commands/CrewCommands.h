#pragma once

// The tavern's replies: the coin total follows each paid operation; the
// tavern window reads the rest from the same signals.

#include "app/contexts/AppSignals.h"
#include "lobby/commands/LobbyResponseCommand.h"
#include "lobby/commands/RoleInformation.h"

namespace naval {

class CrewDataResponseCommand final : public LobbyResponseCommand<lobby::CrewDataRes> {
  public:
    void Execute() override;
};

// Shared by the refresh, hire and dismiss replies: the coin is written before
// the signal, so its listeners and readers of the role model agree.
template <class Res>
class CrewCoinResponseCommand : public LobbyResponseCommand<Res> {
  public:
    RoleInformation* roleInformation = nullptr;
    ChangeCoinSignal* changeCoinSignal = nullptr;

    void Inject(Injector& in) override {
        LobbyResponseCommand<Res>::Inject(in);
        in(roleInformation)(changeCoinSignal);
    }

  protected:
    const Res* TakeCoin() {
        const Res* reply = this->Reply();
        if (reply == nullptr || roleInformation == nullptr) return nullptr;
        roleInformation->info.set_coin(reply->coin());
        changeCoinSignal->Dispatch(reply->coin());
        return reply;
    }
};

class CrewRefreshResponseCommand final : public CrewCoinResponseCommand<lobby::CrewRefreshRes> {
  public:
    void Execute() override;
};
class CrewAddResponseCommand final : public CrewCoinResponseCommand<lobby::CrewAddRes> {
  public:
    void Execute() override;
};
class CrewRemoveResponseCommand final : public CrewCoinResponseCommand<lobby::CrewRemoveRes> {
  public:
    void Execute() override;
};

class CrewUpdateResponseCommand final : public LobbyResponseCommand<lobby::CrewUpdateRes> {
  public:
    void Execute() override;
};

}  // namespace naval
