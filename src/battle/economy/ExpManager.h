#pragma once

// The level table and the experience paid when a unit dies: to every member
// of the killer's team list, the killer's share to the killer alone.

#include <cstdint>
#include <vector>

#include "battle/economy/SceneInstance.h"

namespace naval {

class StateHasher;
class WarRole;

class ExpManager final : public SceneInstance<ExpManager> {
  public:
    // The "RoleExp" rows in file order: row i gives the experience that leaves level i + 1.
    void Init();
    void AddExpToTeamPlayer(WarRole* killer, WarRole* target);
    // The experience of target's death for one receiver; role is the killer.
    static int32_t CurrentTargetExpValue(const WarRole* role, const WarRole* target, bool iskiller, bool assist);

    void Hash(StateHasher& h) const;

    std::vector<int32_t> MaxExpList;
    int32_t MaxLevel = 0;

  protected:
    void OnDestroy() override;
};

}  // namespace naval
