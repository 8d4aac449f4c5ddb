/*
 * Copies a lightmap index and scale-offset between this component and the MeshRenderer on the same
 * object, in either direction, and registers both fields so that templates can fill them in.
 * Saving and loading both go through IsLightMapGo first, which is why they use the fetched
 * renderer without a null check.
 */
#include "battle/view/lightmap/RendererLightMapSetting.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {
// Accepts exactly four comma-separated numbers. "1,2,3" fails on the third pass because no comma
// follows, and "1,2,3,4,5" fails on the fourth because one still does. The result is written only
// after all four parse, so a failure leaves it unchanged.
bool ParseVector4(std::string_view text, Vector4& out) {
    float v[4];
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',');
        if ((comma == std::string_view::npos) != (i == 3)) return false;
        // On the last pass comma is npos, and substr then takes the whole remaining text.
        if (!ComponentRegistry::ParseValue(text.substr(0, comma), v[i])) return false;
        if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
}  // namespace

bool RendererLightMapSetting::IsLightMapGo(const GameObject* go) {
    // The order matters: null and destroyed objects are ruled out before the component lookup
    // touches the object.
    return go != nullptr && !go->IsDestroyed() && go->GetComponent<MeshRenderer>() != nullptr;
}

void RendererLightMapSetting::SaveSettings() {
    if (!IsLightMapGo(gameObject())) return;
    const auto* r = gameObject()->GetComponent<MeshRenderer>();
    lightmapIndex = r->lightmapIndex;
    lightmapScaleOffset = r->lightmapScaleOffset;
}

void RendererLightMapSetting::LoadSettings() {
    if (!IsLightMapGo(gameObject())) return;
    auto* r = gameObject()->GetComponent<MeshRenderer>();
    r->lightmapIndex = lightmapIndex;
    r->lightmapScaleOffset = lightmapScaleOffset;
}

void RendererLightMapSetting::RegisterType() {
    ComponentRegistry::Instance()
        .Register<RendererLightMapSetting>("RendererLightMapSetting")
        .Field("lightmapIndex", &RendererLightMapSetting::lightmapIndex);
    UiFields::Custom<RendererLightMapSetting, Vector4>("RendererLightMapSetting", "lightmapScaleOffset",
                                                       &RendererLightMapSetting::lightmapScaleOffset,
                                                       ParseVector4);
}

}  // namespace naval
