#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/ComponentIndex.h"

namespace naval {

class GameObject;

// Opacity, interactivity and pointer blocking for an object and everything
// below it; groups multiply down the hierarchy until one ignores its parents.
class CanvasGroup final : public Component, private Indexed<CanvasGroup> {
  public:
    ~CanvasGroup() override { IndexRemove(this); }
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

  protected:
    void OnEnable() override { IndexAdd(gameObject(), this); }
    void OnDisable() override { IndexRemove(this); }

  private:
    float alpha_ = 1.0f;
};

}  // namespace naval
