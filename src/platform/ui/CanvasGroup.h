#pragma once

#include "platform/engine/Component.h"

namespace naval {

class GameObject;

// Opacity, interactivity and pointer blocking for an object and everything
// below it; groups multiply down the hierarchy until one ignores its parents.
class CanvasGroup final : public Component {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the enabled groups' alphas on and above `go`.
    static float AlphaAt(const GameObject* go);
    static bool InteractableAt(const GameObject* go);
    static bool BlocksRaycastsAt(const GameObject* go);

    static void RegisterType();

  private:
    float alpha_ = 1.0f;
};

}  // namespace naval
