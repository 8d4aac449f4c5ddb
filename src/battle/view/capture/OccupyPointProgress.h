#pragma once

// A progress point's ring: its fill shows the running capture in the
// attacker's colour over the owner's, and at rest an effect in the owner's
// colour. Each ring draws with its own material, so that one point's capture
// never colours another's ring.

#include <cstdint>
#include <functional>

#include "battle/objects/capture/OccupyPointServices.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/FInt.h"
#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace naval {

class GameObject;
class Material;
class Transform;

class OccupyPointProgress final : public Component {
  public:
    // Makes a table effect under a transform and gives its object (or none).
    using EffectMaker = std::function<GameObject*(Transform* parent, int32_t effectId)>;

    // A ring under `parent` at local zero: the template's when there is one, else a plain one.
    static OccupyPointProgress* Create(Transform* parent);

    void Init(FInt radius);
    void SetProgress(WarRoleOwn owner, ProgressDirection dir, float n);
    void SetFullEffect(WarRoleOwn owner);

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

  protected:
    void Awake() override;
};

}  // namespace naval
