#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Color.h"

namespace naval {

// A directional light shining along its object's forward. Each mesh takes the
// first enabled light (in enabling order) whose culling mask holds the mesh's
// layer, plus the scene's ambient light; a mesh on a layer that no light sees
// takes a built-in key light from above (so a light kept for one layer, like
// the stealth layer's, leaves the rest of the scene as it was). Usage:
//     auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
//     sun->transform()->SetEulerAngles({50, -30, 0});
//     sun->cullingMask = 1 << 16;          // only the stealth layer
//     RenderSettings::ambientLight = {0.3f, 0.3f, 0.35f, 1};
class Light final : public Component {
  public:
    enum class Type { Directional = 1 };
    ~Light() override;

    Type type = Type::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    int cullingMask = -1;

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }
    // The unit vector from the lit surface towards the light.
    Vector3 towardsLight() const;

    static const std::vector<Light*>& all();
    // The light of a mesh on `layer`, null when none sees it.
    static const Light* For(int layer);
    static void RegisterType();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Scene-wide light values.
struct RenderSettings {
    static inline Color ambientLight{0.35f, 0.35f, 0.35f, 1.0f};
};

}  // namespace naval
