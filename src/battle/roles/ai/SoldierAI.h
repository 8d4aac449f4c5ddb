#pragma once

// A lane soldier's agent. Soldiers of one camp are listed on the battle's AI
// (GameAICommon) from their start-up to their release, so that a soldier that
// stops to shoot can step aside, across the lane, from camp mates too close to it.

#include <cstdint>

#include "battle/roles/ai/UnitAI.h"
#include "foundation/tables/WarRoleOwn.h"

namespace naval {

enum class ESoldierStatus : int32_t { None = 0, Idle = 1, Chase = 2, Aim = 3 };

class SoldierAI final : public UnitAI {
  public:
    ~SoldierAI() override;

    void Init(WarRole* role, std::string_view treeName) override;
    void Clear() override;
    void AddData() {}
    // Spreads out before it stops to shoot.
    void OnTarget() override { Dispersed(); }
    // The sum of the offsets from the camp mates closer than CheckDistance, across the lane
    // only (y); a move along it when there is one.
    void Dispersed();

    ESoldierStatus SoldierStatus = ESoldierStatus::None;
    // The single-precision 1.8, converted.
    FInt CheckDistance = FInt::FromFloat(1.8f);

  protected:
    void HashForm(StateHasher& h) const override;

  private:
    bool listed_ = false;
    WarRoleOwn listedOwn_ = WarRoleOwn::RedTeam;
};

}  // namespace naval
