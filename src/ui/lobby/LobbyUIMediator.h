/*
 * Declares the mediator that joins the lobby view, the room data and the match signals. Inject
 * fills the pointers, OnRegister builds the heads and adds the listeners, and OnRemove takes the
 * listeners off again.
 */
#pragma once

#include <vector>

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"
#include "lobby/commands/LobbySignals.h"
#include "platform/ui/UiEvent.h"
#include "ui/lobby/ReplyWatch.h"

namespace naval {

// Held by pointer here, so the full types are needed only in the source file.
class LobbyHeadItemMediator;
class LobbyUIView;
class IRoomInformation;
class RoleInformation;

// The room lobby: a one-against-one quick match, then the confirmed room's
// members in the heads.
class LobbyUIMediator final : public WindowMediator {
  public:
    // Injected, not created here; each may be null and is tested before its first use.
    LobbyUIView* view = nullptr;
    RoleInformation* roleInformation = nullptr;
    IRoomInformation* roomInformation = nullptr;
    QiuckMatchRequestSignal* qiuckMatchRequestSignal = nullptr;
    MatchConfirmRequestSignal* matchConfirmRequestSignal = nullptr;
    // User ids of the two teams in order of arrival; UpdateTeamIndex is a position in one of them.
    std::vector<int> TeamNumber_1, TeamNumber_2;
    // The heads of the left and right row, in creation order; the vectors do not own them.
    std::vector<LobbyHeadItemMediator*> Team_1, Team_2;
    int TeamId = 0;
    int UpdateTeamIndex = 0;
    UpdateRoomInfoSignal* updateRoomInfoSignal = nullptr;
    LoadSceneSignal* loadSceneSignal = nullptr;
    LobbyErrorSignal* lobbyErrorSignal = nullptr;

    // Heads per side, and also the number of detail toggles.
    static constexpr int kHeads = 3;
    static constexpr const char* kHeadTemplate = "UI/Prefab/HeroHeadLeft";
    static constexpr const char* kDetailTemplate = "UI/Prefab/Bullet";

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void AddLobbyHeadItems();
    void AddHeroInfoDetail();
    void SetReady();
    void SetExit();
    void QuickMatch();
    void UpdateRoomInfo();
    void SetUserInfo(const IResponseBase& reply);
    void SetTeamList(const IResponseBase& reply);
    void UpdateTeamUserInfo(const IResponseBase& reply);
    void TeamUserQuit(const IResponseBase& reply);

  private:
    void SetButtons(bool ready, bool exit);
    // Kept from AddListener, since removal needs the same ids.
    ListenerId room_ = 0;
    UiEvent<>::Id ready_ = 0, exit_ = 0;
    ReplyWatch watch_;
};

}  // namespace naval
