#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/LightmapSettings.h"

namespace naval {

class Object;

// A scene's baked lightmaps, kept with the scene and put back when it runs.
// One per scene. SaveSettings records the scene's current lightmaps (and
// those of every RendererLightMapSetting); waking puts them back. Our engine
// has no authoring mode, so waking always loads. Template fields:
//     lightmapFar="Lightmap/Sea_0;Lightmap/Sea_1" lightmapNear="Lightmap/Sea_0_dir" mode="0"
// (resource paths separated by ';', an empty entry leaves that slot's texture empty).
class SceneLightMapSetting final : public Component {
  public:
    std::vector<const Object*> lightmapFar;   // colour lightmap of each slot
    std::vector<const Object*> lightmapNear;  // directional lightmap of each slot
    LightmapsMode mode = LightmapsMode::NonDirectional;

    void SaveSettings();
    void LoadSettings();

    static void RegisterType();

  protected:
    void Awake() override { LoadSettings(); }
};

}  // namespace naval
