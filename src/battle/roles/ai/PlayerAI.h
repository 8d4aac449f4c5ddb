#pragma once

// A hero's agent. Every hero has one and keeps its tree; only a robot seat's
// thinks. Whatever drives it, its weapons shoot at every enemy the side sees
// inside range, and an enemy hero that hurts it is reported to its side's
// buildings, which prefer such attackers.

#include <cstdint>

#include "battle/roles/ai/UnitAI.h"

namespace naval {

enum class EPlayerStatus : int32_t { Idle = 0, Fight = 1, Return = 2, Roam = 3, Wait = 4, Flee = 5 };

class PlayerAI final : public UnitAI {
  public:
    // The unit's own fire-target search, not the aim target.
    const std::vector<Unit*>& GetFireTargetList() override;
    void OnHurt(const BuffCheckInfo* info) override;
    void NotifyNearTower(Unit* attacker);
    void UseBackBaseSkill();
    Status WaitForBackBase() const;

    // The hunt: the nearest enemy hero the side sees within range (table distance) that stands
    // out of its buildings' reach; kept as the hunt target (none when there is none), and told.
    bool FindHuntTarget(int32_t range);
    // Sails at the hunt target; nothing without one.
    void ChaseHuntTarget();
    // The march line nearest to the enemy heroes the side sees (most of them, the lowest line of
    // equals); the current RouteLineId when it sees none.
    int32_t LineOfSeenEnemyHeroes() const;

    EPlayerStatus PlayerStatus = EPlayerStatus::Idle;
    int32_t WaitForGo = 0;
    // The hunt target's registry index, 0 for none.
    int32_t HuntTargetIndex = 0;

  protected:
    void HashForm(StateHasher& h) const override;
};

}  // namespace naval
