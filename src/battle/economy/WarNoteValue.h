#pragma once

// Hero kills by camp, the killer's and assistants' counters, and the kill feed.

#include <cstdint>
#include <vector>

#include "battle/economy/SceneInstance.h"

namespace naval {

class StateHasher;
class WarRole;

class WarNoteValue final : public SceneInstance<WarNoteValue> {
  public:
    void KillEvent(WarRole* killer, const std::vector<WarRole*>* assistList, WarRole* target);

    void Hash(StateHasher& h) const;

    int32_t RedKillNummber = 0;
    int32_t BlueKillNumber = 0;
    // View: the registry index of the local player's role (for the analytics of its own kills
    // and deaths), looked up at the first kill; -1 before.
    int32_t SelfRoleIndex = -1;
};

}  // namespace naval
