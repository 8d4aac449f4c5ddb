#pragma once

// The battle heard through the game-music manager: the battle's sound calls become rows of the
// game-music table, in 2D or at their place of the sea; the narrator and the battle music run
// with the battle; and the sound managers learn what they ask of a battle (its roles, the local
// player and side, the result). View state only: nothing here writes the simulation.

#include "battle/actions/units/IBattleSounds.h"
#include "foundation/audio/SoundServices.h"

namespace naval {

class BattleSounds final : public IBattleSounds {
  public:
    // Installs the process's battle sound: this seam, the end-of-battle sound, and the sound
    // managers' answers from the running battle. Once; later calls change nothing.
    static void Install();
    // Takes them all back (tests).
    static void Uninstall();

    void Effect(int32_t row, bool onlySelf, const IUnitRole* role) override;
    void EffectAt(int32_t row, const IUnitRole& role) override;
    void EffectAt(int32_t row, Vector2d point, int32_t roleIndex) override;
    void StopEffect(int32_t row, int32_t roleIndex) override;
    void RoleDieTrigger(const IUnitRole& role) override;
    void NarratorInit() override;
    void NarratorLogic() override;
    void NarratorRelease() override;
    void MusicLogic() override;

    // What the sound managers know of a role: its index, player, side, kind and place.
    static SoundRole SoundRoleOf(const IUnitRole& role);
};

}  // namespace naval
