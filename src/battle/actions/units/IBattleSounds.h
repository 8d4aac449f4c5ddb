#pragma once

// What the battle plays for the ear: rows of the game-music table in 2D or at a place of the
// sea, the death sounds, the narrator's lines and the battle music's own tick. The client
// installs its sound at start-up; until then, and in a headless run, the battle is silent.
// Nothing simulated depends on any of it.

#include <cstdint>

#include "math/Vector2d.h"

namespace naval {

class IUnitRole;

class IBattleSounds {
  public:
    virtual ~IBattleSounds() = default;

    // Row `row` in 2D; with onlySelf only when `role` is the local player's own.
    virtual void Effect(int32_t /*row*/, bool /*onlySelf*/, const IUnitRole* /*role*/) {}
    // Row `row` at the role's place, on behalf of the role.
    virtual void EffectAt(int32_t /*row*/, const IUnitRole& /*role*/) {}
    // Row `row` at a point of the sea (height 0), on behalf of the role of that index.
    virtual void EffectAt(int32_t /*row*/, Vector2d /*point*/, int32_t /*roleIndex*/) {}
    // Stops row `row` started on behalf of the role of that index.
    virtual void StopEffect(int32_t /*row*/, int32_t /*roleIndex*/) {}
    // A role's unit has just died: the death sounds by its kind.
    virtual void RoleDieTrigger(const IUnitRole& /*role*/) {}

    // The narrator: its lines are read when the battle's map objects are set up, played by the
    // combat clock, and dropped with the map objects.
    virtual void NarratorInit() {}
    virtual void NarratorLogic() {}
    virtual void NarratorRelease() {}
    // Once per rendered frame when the battle scene had to start the music itself.
    virtual void MusicLogic() {}

    static IBattleSounds& Current();
    // Installs the client's sound (not owned); null puts the silent one back.
    static void Install(IBattleSounds* sounds);
};

}  // namespace naval
