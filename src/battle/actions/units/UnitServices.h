#pragma once

// What units need of the battle around them, from subsystems above the units
// (room, vision, role registry, battle API, presentation). The battle loop
// installs one for each battle; until then a neutral one answers.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/tables/WarRoleOwn.h"

namespace naval {

class IUnitRole;

// The weapon targeting record of units 1001 and 1004 (the role system's EquipUnit_NTarget).
class IEquipUnitNTarget {
  public:
    virtual ~IEquipUnitNTarget() = default;
};

class UnitServices {
  public:
    virtual ~UnitServices() = default;

    // The local player's side: only camps and presentation depend on it.
    virtual WarRoleOwn MyTeam() const { return WarRoleOwn::RedTeam; }
    // The role indices of the other sides that side `own` sees, in the vision pass's order.
    virtual const std::vector<int32_t>& GetNoSelfTeamList(WarRoleOwn own) const;
    // The registered role of that index, or null.
    virtual IUnitRole* GetWarRole(int32_t) const { return nullptr; }
    // The battle API's list of sea men (unit 1002); a role leaves it when it is released.
    virtual void AddSeaMan(IUnitRole*) {}
    virtual void RemoveSeaMan(IUnitRole*) {}
    // A new weapon targeting record of units 1001 and 1004, initialised with the role and
    // the parabola height; none until the role system installs its services.
    virtual std::unique_ptr<IEquipUnitNTarget> CreateNTarget(IUnitRole*, int32_t) { return nullptr; }
    // The local player's role died: the battle HUD's death window starts its countdown.
    virtual void PlayerDead() {}
    // Whether `own` is the local player's side (presentation).
    virtual bool BSameWithPlaye(WarRoleOwn own) const { return own == MyTeam(); }

    static UnitServices& Current();
    // Installs the battle's services (not owned); null puts the neutral ones back.
    static void Install(UnitServices* services);
};

}  // namespace naval
