#pragma once

// The gold paid when a unit dies: a hero's bounty to its killer, a soldier's
// or monster's to the killer's heroes nearby, a building's to the killer's
// whole team.

#include <cstdint>
#include <vector>

#include "battle/economy/SceneInstance.h"

namespace naval {

class StateHasher;
class WarRole;

class CurrencyManager final : public SceneInstance<CurrencyManager> {
  public:
    // Heroes of the killer's camp nearer than this (table units) share a soldier's or monster's gold.
    static constexpr int32_t kShareRange = 1000;

    void Init() {}
    // Pays the gold of target's death; the amount the killer received (see the cpp per kind).
    int32_t AddCoinToTeamPlayer(WarRole* killer, const std::vector<WarRole*>* assistList, WarRole* target);
    // The gold value of a dead target. A building's is split over the team list of the killer's
    // camp (the list that receives it; team list 1 without a killer).
    static int32_t CurrentTargetCoinValue(const WarRole* target, bool iskiller, bool assist,
                                          const WarRole* killer = nullptr);

    void Hash(StateHasher& h) const;

    // Capture points pay nothing until the heroes' salary has started.
    bool SalaryStart = false;
};

}  // namespace naval
