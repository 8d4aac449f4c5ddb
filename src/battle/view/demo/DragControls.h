#pragma once

// Demo and test controls that scenes may place: a drag handle for a panel and
// two touch sticks that steer an object. No code creates them; they take no
// part in the battle.

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/EventInterfaces.h"

namespace naval {

class GameObject;
class RectTransform;

// Drags an interface panel (its own rectangle unless another is set).
class DragBase final : public Component, public IPointerDownHandler, public IDragHandler {
  public:
    RectTransform* targetObject = nullptr;
    RectTransform* parentRectTransform = nullptr;
    RectTransform* targetRectTransform = nullptr;
    Vector2 Local_Pointer_Position{};
    Vector3 Panel_Local_Position{};

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

  protected:
    void Awake() override;
};

// Where a stick's knob goes for a drag d from its rest point: d itself inside the
// radius, else d cut to the radius (on the circle at exactly the radius).
Vector2 StickPoint(Vector2 rest, Vector2 d, float radius);

// A stick image: turns `player` to the drag's direction and moves `palyer` ahead.
class DragImage final : public Component,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
  public:
    float radius = 20.0f;
    Vector2 beginPos{};
    Vector2 orinPos{};
    GameObject* player = nullptr;
    GameObject* palyer = nullptr;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  protected:
    void Start() override;
};

// A second stick: a drag released beyond its radius keeps `palyer` moving.
class Contorl final : public Component,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
  public:
    float R = 50.0f;
    GameObject* palyer = nullptr;
    Vector2 beginVector{};
    Vector2 endVector{};
    Vector2 delatVector{};

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace naval
