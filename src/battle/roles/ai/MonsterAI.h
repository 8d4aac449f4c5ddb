#pragma once

// A wild monster's agent: it waits at home until hurt or alerted, then fights
// the attacker and calls the idle, targetless monsters of its camp nearby to
// join; led beyond its leash around home it gives up, walks home healing and
// becomes idle again once there.

#include <cstdint>

#include "battle/roles/ai/UnitAI.h"
#include "math/Vector2d.h"

namespace naval {

enum class EMonsterStatus : int32_t { Idle = 0, Fight = 1, Return = 2 };

class MonsterAI final : public UnitAI {
  public:
    using UnitAI::IsTargetInChaseRange;

    void Init(WarRole* role, std::string_view treeName) override;
    // The leash: the target is not looked at, only how far the monster is from home.
    bool IsTargetInChaseRange(const Unit* target) const override;
    bool IsInBase() const;
    void CheckReturnStatus();
    // A hit while idle takes the attacker and alerts the pack; a fighting or returning
    // monster ignores hits.
    void OnHurt(const BuffCheckInfo* info) override;
    void SetForceTarget(Unit* target) override;
    void NotifyNearMonster(Unit* attacker);
    // Its weapons may fire at the target.
    void OnTarget() override;
    void ReturnBase();

    EMonsterStatus MonsterStatus = EMonsterStatus::Idle;
    Vector2d CreatePoint;

  protected:
    void HashForm(StateHasher& h) const override;
};

}  // namespace naval
