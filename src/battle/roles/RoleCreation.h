#pragma once

// Making a role: a prepared object from the pre-creation pool or a new scene
// object under its camp's parent, Init, then registration. The battle API's
// role creation builds on this; the lane spawners make their soldiers through
// RoleSoldierFactory.

#include <cstdint>
#include <optional>
#include <string>

#include "battle/actions/units/UnitEnums.h"
#include "battle/space/ISoldierFactory.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval {

class WarRole;

struct RoleCreation {
    WarRoleOwn own = WarRoleOwn::RedTeam;
    WarRoleType type = WarRoleType::Hero;
    // The UnitBase row.
    int32_t roleId = 0;
    // Accepted and not used: a role's team index stays -1 (the lane spawners' wave serials
    // count for the whole process and must not enter a battle's state).
    int32_t teamIndex = -1;
    Vector2d position;
    // The creation point's height (the model's offset above the battle plane).
    FInt height = FInt::Zero;
    // Facing in degrees (the unit's orientation).
    FInt orientation = FInt::Zero;
    std::string nickName;
    // -1 for roles that no player steers.
    int32_t playerId = -1;
    bool protagonist = false;
    WarRoleOtherType otherType = WarRoleOtherType::OtherType_Ordinary;
    // The home point; the camp's spring point (red's for red, blue's for every other camp) when
    // not given.
    std::optional<Vector2d> home;
};

class RoleFactory {
  public:
    // The registry index of the new role, or -1 when its creation failed (the half-made role is
    // taken out of the world at once and destroyed).
    static int32_t CreatRole(const RoleCreation& c);
};

// Lane soldiers made by the lane spawners.
class RoleSoldierFactory final : public ISoldierFactory {
  public:
    int CreatSoldier(WarRoleOwn own, int lane, int roleId, int teamIndex, const Vector3d& pos,
                     const Vector3d& rotation) override;
};

}  // namespace naval
