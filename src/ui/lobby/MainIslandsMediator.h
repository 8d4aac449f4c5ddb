#pragma once

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"
#include "lobby/commands/LobbySignals.h"
#include "platform/ui/UiEvent.h"
#include "ui/lobby/BuildMode.h"

namespace naval {

class Building;
class MainIslandsView;
class RoleInformation;

// The islands window over the building menu: shows the role, leaves the
// upgrade mode, opens the notice, and answers the menu's upgrade questions.
class MainIslandsMediator final : public WindowMediator {
  public:
    MainIslandsView* view = nullptr;
    RoleInformation* roleInformation = nullptr;
    ChangeRoleInfoSignal* changeRoleInfoSignal = nullptr;
    ChangeCoinSignal* changeCoinSignal = nullptr;
    DrunkeryInitSignal* drunkeryInitSignal = nullptr;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void ModeChange(BuildMode mode);
    void OnReturn();
    void OnNotice();
    void SetPlayerInfo(const lobby::RoleInfo& info);
    // Whether the building of this id can be upgraded now (logs the first failed check).
    bool CheckUpgrade(int buildId) const;
    BuildLv GetBuildLv(int buildId) const;

    // The experience bar's fill: full for a role without a next level (LevelMaxExp 0).
    static float ExpFill(int exp, int maxExp);
    // The role's building of that id (not its list position), or null.
    static const lobby::IslandBuilding* FindBuilding(const lobby::RoleInfo& info, int buildId);

  private:
    // Checks 1 to 4 of the upgrade query; the building, or null after logging.
    const lobby::IslandBuilding* CheckBuilding(int buildId, const Building** row) const;
    UiEvent<BuildMode>::Id modeListener_ = 0;
    ListenerId roleListener_ = 0;
};

}  // namespace naval
