#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector4.h"

namespace naval {

class GameObject;

// One lit renderer's lightmap slot and scale-offset, kept with the scene and
// written back to the object's MeshRenderer when the component wakes.
// Template fields: lightmapIndex="0" lightmapScaleOffset="0.5,0.5,0,0.5".
class RendererLightMapSetting final : public Component {
  public:
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

    // Both act only when the object has a renderer.
    void SaveSettings();
    void LoadSettings();
    // True when the object exists and has a renderer.
    static bool IsLightMapGo(const GameObject* go);

    static void RegisterType();

  protected:
    void Awake() override { LoadSettings(); }
};

}  // namespace naval
