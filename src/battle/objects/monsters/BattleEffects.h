#pragma once

// The table effects as the battle step reaches them: it only raises effects
// (a drop box shows up, is picked up) and lets timed ones run out on the
// combat clock; the effects themselves are view state that nothing simulated
// reads. The presentation installs its effect manager at start-up; until
// then nothing is shown.

#include <cstdint>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;
class Transform;

class IBattleEffects {
  public:
    virtual ~IBattleEffects() = default;
    // Effect `id` attached to parent; its object, or null.
    virtual GameObject* CreatEffect(Transform* /*parent*/, int32_t /*id*/, float /*x*/, float /*y*/,
                                    float /*z*/) {
        return nullptr;
    }
    // Effect `id` at a world pose.
    virtual GameObject* CreatEffect(Vector3 /*position*/, Quaternion /*rotation*/, int32_t /*id*/,
                                    float /*x*/, float /*y*/, float /*z*/) {
        return nullptr;
    }
    // Once per logic frame: timed effects whose end has come are parked.
    virtual void Logic() {}
    // The scene build of a battle: the previous battle's effects go.
    virtual void Release() {}
    // As the battle starts: what its effects are made of is read now rather than in a frame.
    virtual void Prepare() {}

    static IBattleEffects& Current();
    // Not owned; null puts the neutral one back.
    static void Install(IBattleEffects* effects);
};

}  // namespace naval
