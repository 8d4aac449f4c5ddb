#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace naval {

// A trial script: keeps where its object stood at the start and that point on the screen through
// the main camera, and names its object in the log each rendered frame.
class UIFollowCar final : public Component {
  public:
    Vector3 carPosition{};
    Vector3 mScreen{};

    static void RegisterType();

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace naval
