/*
 * Lights enter one shared list in OnEnable and leave it in OnDisable, and For returns the first in
 * it that sees the layer, so a light switched off and on again goes behind the rest.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> r;
    return r;
}
}  // namespace

Light::~Light() {
    // Erasing again does nothing if OnDisable already ran; otherwise it prevents a dangling
    // pointer in the list.
    std::erase(Registry(), this);
}

void Light::OnEnable() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Light::OnDisable() {
    std::erase(Registry(), this);
}

const std::vector<Light*>& Light::all() {
    return Registry();
}

const Light* Light::For(int layer) {
    for (const Light* l : Registry())
        if (l->Sees(layer)) return l;
    return nullptr;
}

Vector3 Light::towardsLight() const {
    const Vector3 f = transform()->forward();
    return f * -1.0f;
}

void Light::RegisterType() {
    ComponentRegistry::Instance()
        .Register<Light>("Light")
        .Field("intensity", &Light::intensity)
        .Field("cullingMask", &Light::cullingMask);
    UiFields::ColorField("Light", "color", &Light::color);
}

}  // namespace naval
