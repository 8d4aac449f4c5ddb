#pragma once

// A progress point's ring: its fill shows the running capture in the
// attacker's colour over the owner's, and at rest an effect in the owner's
// colour. Each ring draws with its own material, so that one point's capture
// never colours another's ring. The material holds the ring's state ("_dise"
// the owner's colour, "_biaomianse" the attacker's, "_kongzhiqi" the fill);
// the ring draws it as an arc of the attacker's colour, from twelve o'clock
// clockwise seen from above, beside the rest of the circle in the owner's.

#include <cstdint>
#include <functional>
#include <memory>

#include "battle/objects/capture/OccupyPointServices.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/FInt.h"
#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace naval {

class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Transform;

class OccupyPointProgress final : public Component {
  public:
    // Makes a table effect under a transform and gives its object (or none).
    using EffectMaker = std::function<GameObject*(Transform* parent, int32_t effectId)>;
    // Segments of the whole circle; an arc takes its share of them, at least one.
    static constexpr int kSegments = 64;
    // The ring's inner edge, as a share of its outer radius.
    static constexpr float kInner = 0.8f;

    // A ring under `parent` at local zero: the template's when there is one, else a plain one.
    static OccupyPointProgress* Create(Transform* parent);

    OccupyPointProgress();
    ~OccupyPointProgress() override;

    void Init(FInt radius);
    void SetProgress(WarRoleOwn owner, ProgressDirection dir, float n);
    void SetFullEffect(WarRoleOwn owner);

    // The mesh drawn now: sub-mesh 0 the filled arc, 1 the rest of the circle.
    const Mesh* RingMesh() const { return mesh_.get(); }

    float progress = 0.0f;
    FInt Radius;
    Color ColorRed{0.6f, 0.0f, 0.0f, 1.0f};
    Color ColorBlue{0.0f, 0.6f, 1.0f, 1.0f};
    Color ColorYellow{1.0f, 0.9f, 0.1f, 1.0f};
    Material* material0 = nullptr;
    GameObject* ProgressObj = nullptr;
    GameObject* fullEffectObj = nullptr;
    int32_t tNowOwn = 3;
    int32_t tdir = 3;
    EffectMaker MakeEffect;
    // Told when the ring goes (with its point's object).
    std::function<void()> onGone;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // The renderer draws what the material holds.
    void Redraw();

    MeshRenderer* renderer_ = nullptr;
    std::unique_ptr<Mesh> mesh_;
};

}  // namespace naval
