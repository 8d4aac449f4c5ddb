#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace naval {

class Transform;

// Spins a target at a constant speed, degrees per second per axis.
class RotateTarget final : public Component {
  public:
    Transform* Target = nullptr;
    bool Local = false;
    Vector3 Speed{};

    static void RegisterType();

  protected:
    void Update() override;
};

}  // namespace naval
