#include "app/windows/PostEffectBase.h"

#include "platform/render/Material.h"

namespace naval {

PostEffectBase::~PostEffectBase() = default;

Material* PostEffectBase::_Material() {
    if (_material != nullptr) return _material.get();
    if (shader.empty() || !ImageEffectShaderSupported(shader)) return nullptr;
    // Owned here, never written with a scene.
    _material = std::make_unique<Material>(shader);
    return _material.get();
}

}  // namespace naval
