#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace naval {

class Animator;
class Transform;

// A trial script: the speed its object moved at over the last rendered frame, given to its
// animator as "Velocity" and logged.
class VelociraptorController final : public Component {
  public:
    Transform* thisTransform = nullptr;
    Animator* anim = nullptr;
    Vector3 lastPos{};

    static void RegisterType();

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace naval
