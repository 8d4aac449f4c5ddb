#pragma once

// What the units and the battle space need of the battle around them, answered
// from the role registry and the room: the local side, role lookups by index,
// the battle's sea men, and the heroes the trigger areas test. The battle
// installs one at its start and removes it at its end. Team vision is answered
// by the vision pass once that is installed; until then no side sees another.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/actions/units/UnitServices.h"
#include "battle/space/IHeroRegistry.h"

namespace naval {

class WarRoleMgr;

class RoleUnitServices final : public UnitServices, public IHeroRegistry {
  public:
    using VisionList = std::function<const std::vector<int32_t>&(WarRoleOwn own)>;
    using SightTeamList = std::function<const std::vector<int32_t>&(WarRoleOwn seeing, WarRoleOwn seen)>;

    explicit RoleUnitServices(WarRoleMgr& registry) : registry_(registry) {}

    // The side of the local player's team in the room (red without a room).
    WarRoleOwn MyTeam() const override;
    const std::vector<int32_t>& GetNoSelfTeamList(WarRoleOwn own) const override;
    const std::vector<int32_t>& GetSightTeamList(WarRoleOwn seeing, WarRoleOwn seen) const override;
    IUnitRole* GetWarRole(int32_t index) const override;
    void AddSeaMan(IUnitRole* role) override;
    void RemoveSeaMan(IUnitRole* role) override;
    const std::vector<IUnitRole*>& SeaMen() const { return seaMen_; }
    void ClearSeaMen() { seaMen_.clear(); }

    // Where a unit's death show ends: the drop boxes decide whether a box drops there.
    using BoxDrop = std::function<void(Vector2d pos, UnitMainType attacked, UnitMainType attacker)>;
    static void SetShowBox(BoxDrop drop);
    void ShowBox(Vector2d pos, UnitMainType attacked, UnitMainType attacker) override;
    // Raised by PlayerDeadSignal (the app dispatches its player-dead signal).
    static void SetPlayerDeadSignal(std::function<void()> signal);
    void PlayerDeadSignal() override;
    // Raised by MinimapAlert, at a hurt building of the local side (the minimap pings it).
    static void SetMinimapAlert(std::function<void(Vector2d pos)> alert);
    static bool HasMinimapAlert();
    void MinimapAlert(Vector2d pos) override;
    // Raised with a hero's player id when its portrait (room set-up, revival, change of ship) or
    // its health fraction on the team bar changes (the app dispatches its top-UI signals).
    static void SetTopUISignals(std::function<void(int32_t playerId)> icon,
                                std::function<void(int32_t playerId, float hp)> hp);
    void SetTopUIIconSignal(int32_t playerId) override;
    void SetTopUIHpSignal(int32_t playerId, float hp) override;
    // The battle API's ends of deaths and of the battle, and the heroes' revive points.
    void OneRoleDie(IUnitRole* role) override;
    void RoleOnDead(IUnitRole* role) override;
    void GameOver() override;
    Vector2d ProtagonistPos(WarRoleOwn own) const override;
    const std::vector<int32_t>& GetRoleList() const override;
    // Asked of the installed role view, which knows the camera.
    bool CanShowEff(Vector2d at) const override;
    bool CanShowEff(Vector2d a, Vector2d b) const override;
    // The room's local player.
    int32_t MyPlayerId() const override;
    // The bullet source of units 1001 and 1004 (their missile and range-attack skills).
    std::unique_ptr<IEquipUnitNTarget> CreateNTarget(IUnitRole* role, int32_t parabolaHeight) override;

    // Deaths pay out through the battle's economy managers (nothing without them).
    void KillEvent(IUnitRole* killer, const std::vector<IUnitRole*>& assists, IUnitRole* target) override;
    int32_t AddCoinToTeamPlayer(IUnitRole* killer, const std::vector<IUnitRole*>& assists,
                                IUnitRole* target) override;
    void AddExpToTeamPlayer(IUnitRole* killer, IUnitRole* target) override;

    // The vision pass's lists of the other sides a side sees.
    void SetVisionList(VisionList list) { vision_ = std::move(list); }
    void SetSightTeamList(SightTeamList list) { sightTeam_ = std::move(list); }

    // IHeroRegistry
    void heroList(std::vector<int>& out) const override;
    bool GetWarRole(int roleIndex, Hero& out) const override;

  private:
    WarRoleMgr& registry_;
    VisionList vision_;
    SightTeamList sightTeam_;
    std::vector<IUnitRole*> seaMen_;
};

}  // namespace naval
