#pragma once

#include <cstddef>
#include <vector>

namespace naval {

class Object;

// One baked lightmap slot: the colour lightmap and the directional one (a
// Sprite or a Texture2D each, either may be null).
struct LightmapData {
    const Object* lightmapColor = nullptr;
    const Object* lightmapDir = nullptr;
};

enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };

// The scene's baked lighting. A mesh renderer whose lightmapIndex names a
// slot with a colour lightmap is lit by that lightmap (its lightmap
// coordinates scaled and offset by the renderer's lightmapScaleOffset)
// instead of the directional light; the directional lightmap is kept for the
// view code but not drawn. Usage:
//     LightmapSettings::lightmaps = {{farSprite, nearSprite}};
//     renderer->lightmapIndex = 0;
struct LightmapSettings {
    static inline std::vector<LightmapData> lightmaps;
    static inline LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
    // The slot, or null when the index names none.
    static const LightmapData* Slot(int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= lightmaps.size()) return nullptr;
        return &lightmaps[static_cast<std::size_t>(index)];
    }
    static void Reset() {
        lightmaps.clear();
        lightmapsMode = LightmapsMode::NonDirectional;
    }
};

}  // namespace naval
