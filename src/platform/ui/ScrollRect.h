#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class RectTransform;
class Scrollbar;

// Moves its content inside its viewport by dragging and the wheel. Elastic
// movement lets the content go past its edges while dragged and springs it
// back; inertia keeps it gliding after a release, slowing by the
// deceleration rate per second. Scrollbars follow and steer the position.
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
  public:
    ~ScrollRect() override;

    enum class MovementType { Unrestricted = 0, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Canvas units one wheel notch moves the content: about a line of list text, as a desktop
    // wheel scrolls.
    float scrollSensitivity = 40.0f;
    UiEvent<Vector2> onValueChanged;

    Scrollbar* horizontalScrollbar() const { return hbar_; }
    Scrollbar* verticalScrollbar() const { return vbar_; }
    void SetHorizontalScrollbar(Scrollbar* s);
    void SetVerticalScrollbar(Scrollbar* s);

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    bool dragging() const { return dragging_; }
    // 0 at the left/bottom end, 1 at the right/top end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    void StopMovement() { velocity_ = {}; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // One step of the spring and glide (the frame's late update runs it with unscaled time).
    void Step(float deltaTime);

    static void RegisterType();

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    friend class Scrollbar;
    void ScrollbarGone(Scrollbar* s);
    void Attach(Scrollbar*& slot, std::uint64_t& listener, Scrollbar* s, int axis);
    RectTransform* View() const;
    void Bounds(Rect& view, Rect& contentBounds) const;
    Vector2 Offset(Vector2 delta) const;
    void SetContentPosition(Vector2 p);
    void SyncScrollbars();
    void SetNormalizedAxis(int axis, float v);

    Scrollbar* hbar_ = nullptr;
    Scrollbar* vbar_ = nullptr;
    std::uint64_t hbarListener_ = 0, vbarListener_ = 0;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 prevPosition_;
    bool updatingBars_ = false;
};

}  // namespace naval
