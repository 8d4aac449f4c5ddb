#pragma once

#include "platform/engine/Component.h"

namespace naval {

// Asks its object's camera for a depth texture while enabled: the renderer then keeps the
// depth of the camera's opaque surfaces, against which its particles soften where they meet
// the sea and the ships.
class CameraDepthTextureMode final : public Component {
  public:
    static void RegisterType();

  protected:
    void OnEnable() override;
};

}  // namespace naval
