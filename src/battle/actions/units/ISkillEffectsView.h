#pragma once

// What skills and buffs show beside the role's own effects: the sea mine's
// flying and landed models and its blast, a blink's start and end flashes, a
// boarding's interface effects, a devoured soul's flight and the effect that
// follows a hit volume. The battle view installs one; by default nothing is
// shown. Calls come from inside the logic step and may only read what they are
// handed: nothing a view does feeds back into the simulation.

#include <cstdint>
#include <string_view>
#include <vector>

#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval {

class HitDefinition;
class Mine;
class Unit;

class ISkillEffectsView {
  public:
    virtual ~ISkillEffectsView() = default;

    // ---- The sea mine
    // One flight frame from the owner's skill position to the landing point: the flying model
    // is made at the first one and moved towards the landing point by at most `step` world units.
    virtual void MineFlying(const Mine&, Vector2d /*from*/, Vector2d /*to*/, float /*step*/) {}
    // The flight is over: the flying model goes and the landed one lies at `at`, turned by `yaw`.
    virtual void MineLanded(const Mine&, Vector2d /*at*/, FInt /*yaw*/) {}
    // The blast, where the landed model lies.
    virtual void MineBlast(const Mine&) {}
    // The mine is finished: whatever it still shows goes.
    virtual void MineGone(const Mine&) {}

    // ---- Buff looks
    // Table effect `effectId` on the unit's scene object (a blink's start and end).
    virtual void TableEffect(const Unit&, int32_t /*effectId*/) {}
    // A boarding's interface effects over the battle plane point `at`, for the owner's role.
    virtual void BoardEffects(const Unit& /*owner*/, const std::vector<std::string_view>& /*names*/,
                              int32_t /*skillId*/, Vector2d /*at*/) {}
    // The named effect flies from the victim's model to the devourer's.
    virtual void GhostFlight(const Unit& /*victim*/, const Unit& /*devourer*/, std::string_view /*name*/) {}

    // ---- Hit volumes
    // The named effect of the owner's role that follows the volume while it lives.
    virtual void RelationEffect(const HitDefinition&, const Unit& /*owner*/, std::string_view /*name*/) {}
    // The volume ended: its following effect stops.
    virtual void HitVolumeEnded(const HitDefinition&) {}

    static ISkillEffectsView& Current();
    // Installs the battle's view (not owned); null puts the silent one back.
    static void Install(ISkillEffectsView* view);
};

}  // namespace naval
