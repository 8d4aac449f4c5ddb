#pragma once

#include "app/windows/PostEffectBase.h"

namespace naval {

// Softens its camera's image: after the camera has drawn, the image is drawn again through the
// blur material with "_BlurRadius" set to BlurRadius. Without a material it draws nothing.
class SimpleBlurEffect final : public PostEffectBase {
  public:
    float BlurRadius = 1.0f;

    const Material* OnRenderImage() override;

    static void RegisterType();
};

}  // namespace naval
