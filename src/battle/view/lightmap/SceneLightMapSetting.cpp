/*
 * Moves a scene's lightmap slots and mode between the global LightmapSettings and this component's
 * two parallel lists, and parses those lists from template text. Saving also makes each
 * RendererLightMapSetting in the loaded scenes save, while loading restores only the global part,
 * since those components load their own values when they wake. A renderer refers to its slot by
 * number, so saving, parsing and loading all keep empty slots in place.
 */
#include "battle/view/lightmap/SceneLightMapSetting.h"

#include <algorithm>

#include "battle/view/lightmap/RendererLightMapSetting.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {

// "path;path;..." of textures; an empty entry is an empty slot, a missing
// resource is reported and left empty too, so the slot numbering holds.
bool ParseTextures(std::string_view text, std::vector<const Object*>& out) {
    // Empty text gives no slots at all, while a lone ";" gives two empty ones.
    out.clear();
    if (text.empty()) return true;
    std::size_t start = 0;
    while (true) {
        // For "a;;b" the passes yield "a", an empty path and "b", so b stays in slot 2. After a
        // trailing ';' start equals the text's length, which substr still accepts, and one more
        // empty slot is added.
        const std::size_t end = text.find(';', start);
        const std::string_view path = text.substr(start, end == std::string_view::npos ? end : end - start);
        const Object* tex = path.empty() ? nullptr : Resources::Load(path);
        if (!path.empty() && tex == nullptr)
            Debug::LogError("SceneLightMapSetting: no lightmap texture \"" + std::string(path) + "\"");
        out.push_back(tex);
        // Missing textures do not make the parse fail; they are logged and the remaining slots are
        // still read.
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace

void SceneLightMapSetting::SaveSettings() {
    mode = LightmapSettings::lightmapsMode;
    lightmapFar.clear();
    lightmapNear.clear();
    // Both lists get one entry per slot, null or not, so they end up equally long.
    for (const LightmapData& d : LightmapSettings::lightmaps) {
        lightmapFar.push_back(d.lightmapColor);
        lightmapNear.push_back(d.lightmapDir);
    }
    Engine* e = Engine::Current();
    // Without a running engine the scene's own part is already saved, and only the renderers are
    // skipped.
    if (e == nullptr) return;
    for (Scene* scene : e->sceneManager().loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            // A new list for each root, so settings found under one root are not saved again with
            // the next.
            std::vector<RendererLightMapSetting*> found;
            root->GetComponentsInChildren(found, true);
            for (RendererLightMapSetting* r : found) r->SaveSettings();
        }
}

void SceneLightMapSetting::LoadSettings() {
    // Applied before the early return below, so the mode takes effect even when the component
    // lists no textures.
    LightmapSettings::lightmapsMode = mode;
    const std::size_t n = std::max(lightmapFar.size(), lightmapNear.size());
    if (n == 0) return;  // the scene keeps the lightmaps it has
    // Built aside and then swapped in whole: old slots beyond n disappear, and a slot missing from
    // the shorter list keeps an empty texture on that side.
    std::vector<LightmapData> slots(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i < lightmapFar.size()) slots[i].lightmapColor = lightmapFar[i];
        if (i < lightmapNear.size()) slots[i].lightmapDir = lightmapNear[i];
    }
    LightmapSettings::lightmaps = std::move(slots);
}

void SceneLightMapSetting::RegisterType() {
    ComponentRegistry::Instance().Register<SceneLightMapSetting>("SceneLightMapSetting");
    UiFields::Custom<SceneLightMapSetting, std::vector<const Object*>>(
        "SceneLightMapSetting", "lightmapFar", &SceneLightMapSetting::lightmapFar, ParseTextures);
    UiFields::Custom<SceneLightMapSetting, std::vector<const Object*>>(
        "SceneLightMapSetting", "lightmapNear", &SceneLightMapSetting::lightmapNear, ParseTextures);
    UiFields::Enum("SceneLightMapSetting", "mode", &SceneLightMapSetting::mode);
}

}  // namespace naval
