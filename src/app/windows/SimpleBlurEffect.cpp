/*
 * Writes BlurRadius into the material on each image pass, so a changed radius shows at the next
 * one.
 */
#include "app/windows/SimpleBlurEffect.h"

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Material.h"

namespace naval {

const Material* SimpleBlurEffect::OnRenderImage() {
    Material* m = _Material();
    if (m == nullptr) return nullptr;
    m->SetFloat("_BlurRadius", BlurRadius);
    return m;
}

void SimpleBlurEffect::RegisterType() {
    // shader belongs to the base class; the cast makes its member pointer one of the registered
    // class.
    ComponentRegistry::Instance()
        .Register<SimpleBlurEffect>("SimpleBlurEffect")
        .Field("shader", static_cast<std::string SimpleBlurEffect::*>(&PostEffectBase::shader))
        .Field("BlurRadius", &SimpleBlurEffect::BlurRadius);
}

}  // namespace naval
