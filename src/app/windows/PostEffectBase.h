#pragma once

#include <memory>
#include <string>

#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"

namespace naval {

// The base of a camera's image effects: the material made from its shader, on first use.
class PostEffectBase : public ImageEffect {
  public:
    ~PostEffectBase() override;

    // The shader asset, by name.
    std::string shader;

    // The cached material; made from `shader` when there is none. No shader, or one the device
    // cannot draw with, gives none (and none is cached, so a shader set later still serves).
    Material* _Material();

  protected:
    std::unique_ptr<Material> _material;
};

}  // namespace naval
