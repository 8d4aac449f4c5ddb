#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;

// A half-line in world space; `direction` has unit length.
struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A box in its object's local space (so it turns and scales with the object)
// that view-side ray casts can hit: touch picking of scenery, not the battle's
// physics, which has its own fixed-point world.
class BoxCollider final : public Component {
  public:
    ~BoxCollider() override;

    Vector3 center;
    Vector3 size = Vector3::one();

    static void RegisterType();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics;
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point;
    float distance = 0.0f;
    Transform* transform() const;
};

class Physics {
  public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    // The nearest enabled collider on an active object of a layer in the mask
    // that the ray meets within maxDistance; false (and an empty hit) for none.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                        int layerMask = DefaultRaycastLayers);
};

}  // namespace naval
