#pragma once

// What units need of the battle around them, from subsystems above the units
// (room, vision, role registry, battle API, presentation). The battle loop
// installs one for each battle; until then a neutral one answers.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/actions/skills/objects/ProtuctManager.h"
#include "battle/actions/units/UnitEnums.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/Vector2d.h"

namespace naval {

class AttributeInfo;
class IUnitRole;
class SkillItem;
class Unit;

// The weapon targeting record of units 1001 and 1004 (the role system's EquipUnit_NTarget).
class IEquipUnitNTarget {
  public:
    virtual ~IEquipUnitNTarget() = default;
    // One bullet of that model at each target, with those attributes, for that skill.
    virtual void Fire(const std::vector<Unit*>& /*targets*/, std::string_view /*model*/,
                      const AttributeInfo& /*attrib*/, SkillItem* /*skill*/) {}
};

class UnitServices {
  public:
    virtual ~UnitServices() = default;

    // The local player's side: only camps and presentation depend on it.
    virtual WarRoleOwn MyTeam() const { return WarRoleOwn::RedTeam; }
    // The role indices of the other sides that side `own` sees, in the vision pass's order.
    virtual const std::vector<int32_t>& GetNoSelfTeamList(WarRoleOwn own) const;
    // The role indices of side `seen` that side `seeing` sees.
    virtual const std::vector<int32_t>& GetSightTeamList(WarRoleOwn seeing, WarRoleOwn seen) const;
    // The registered role of that index, or null.
    virtual IUnitRole* GetWarRole(int32_t) const { return nullptr; }
    // The indices of all registered roles in registration order.
    virtual const std::vector<int32_t>& GetRoleList() const;
    // The battle API's list of sea men (unit 1002); a role leaves it when it is released.
    virtual void AddSeaMan(IUnitRole*) {}
    virtual void RemoveSeaMan(IUnitRole*) {}
    // A new weapon targeting record of units 1001 and 1004, initialised with the role and
    // the parabola height; none until the role system installs its services.
    virtual std::unique_ptr<IEquipUnitNTarget> CreateNTarget(IUnitRole*, int32_t) { return nullptr; }
    // Whether `own` is the local player's side (presentation).
    virtual bool BSameWithPlaye(WarRoleOwn own) const { return own == MyTeam(); }

    // ---- Deaths and their payouts (economy and battle API)
    // Kill notes of a hero killed by a hero.
    virtual void KillEvent(IUnitRole* /*killer*/, const std::vector<IUnitRole*>& /*assists*/,
                           IUnitRole* /*target*/) {}
    // Shares out the gold of target's death; the killer's amount.
    virtual int32_t AddCoinToTeamPlayer(IUnitRole* /*killer*/, const std::vector<IUnitRole*>& /*assists*/,
                                        IUnitRole* /*target*/) {
        return 0;
    }
    virtual void AddExpToTeamPlayer(IUnitRole* /*killer*/, IUnitRole* /*target*/) {}
    // A hero: stop its path and schedule its revival; any other role: remove it from the battle.
    // Called from inside the unit's step: a removal must not free the role before the step ends.
    virtual void OneRoleDie(IUnitRole*) {}
    // Tells the sea men in range (their units' OnOtherDead).
    virtual void RoleOnDead(IUnitRole*) {}
    // Ends the battle (a base's death show is over).
    virtual void GameOver() {}
    // A drop box at pos when the drop roll for the killed main type succeeds.
    virtual void ShowBox(Vector2d /*pos*/, UnitMainType /*attacked*/, UnitMainType /*attacker*/) {}
    // The battle's persistent skill objects (mines, frost fields and paths): one registry per
    // services object, so each battle has its own.
    ProtuctManager& Protucts() { return protucts_; }
    const ProtuctManager& Protucts() const { return protucts_; }
    // Ends those persistent skill objects of a unit that end with it.
    virtual void StopProtucts(Unit* unit) { protucts_.Stop(unit); }
    // The hero spawn point of a side (red, or any other).
    virtual Vector2d ProtagonistPos(WarRoleOwn) const { return Vector2d::zero(); }
    // The local player's id; -1 without one.
    virtual int32_t MyPlayerId() const { return -1; }

    // ---- Presentation (nothing simulated depends on these)
    // A minimap alert at a building of the local player's side.
    virtual void MinimapAlert(Vector2d) {}
    // The death sounds of a role whose unit has just died (the battle's sound).
    virtual void RoleDieTrigger(IUnitRole* role);
    // The local player's role died.
    virtual void PlayerDeadSignal() {}
    virtual void SetTopUIIconSignal(int32_t /*playerId*/) {}
    virtual void SetTopUIHpSignal(int32_t /*playerId*/, float /*hp*/) {}
    // Whether an effect at pos may be shown (on screen with a margin, local hero alive); the
    // two-point form: either point on the screen itself. Headless: never.
    virtual bool CanShowEff(Vector2d) const { return false; }
    virtual bool CanShowEff(Vector2d, Vector2d) const { return false; }
    // Sound effect `index` in 2D for the role; with onlySelf only for the local player's own
    // (the battle's sound).
    virtual void PlaySoundEffect(int32_t index, bool onlySelf, IUnitRole* role);

    // Inline: units ask for their services at every turn of the step.
    static UnitServices& Current() { return installed_ != nullptr ? *installed_ : Neutral(); }
    // Installs the battle's services (not owned); null puts the neutral ones back.
    static void Install(UnitServices* services);

  private:
    static UnitServices& Neutral();
    static UnitServices* installed_;
    ProtuctManager protucts_;
};

}  // namespace naval
