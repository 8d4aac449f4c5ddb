#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/EventInterfaces.h"

namespace naval {

class GameObject;

// A drag trial on a screen control: the control follows the pointer within `R` of where the drag
// began, and steers `palyer`, turning it to the drag's direction and sailing it forward.
class move final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    Vector2 beginVector{};
    Vector2 endVector{};
    float R = 10.0f;
    GameObject* palyer = nullptr;
    Vector2 delatVector{};
    float d = 90.0f;  // degrees added to the drag's angle

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    static void RegisterType();

  protected:
    void Start() override;
};

}  // namespace naval
