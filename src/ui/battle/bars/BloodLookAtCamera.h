#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/RaycastFilter.h"

namespace naval {

class GameObject;

// Keeps a template part facing the main camera; as a raycast filter it lets
// pointer hits through only when IsFocus is set.
class BloodLookAtCamera final : public Component, public ICanvasRaycastFilter {
  public:
    GameObject* cam = nullptr;
    bool IsFocus = false;

    bool IsRaycastLocationValid(Vector2, const Component*) override { return IsFocus; }

    static void RegisterType();

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace naval
