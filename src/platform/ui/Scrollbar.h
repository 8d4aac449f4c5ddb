#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class RectTransform;
class ScrollRect;

// A handle of a given size (fraction of the track) whose position is the
// value 0..1; dragging the handle or pressing the track moves it.
class Scrollbar final : public Selectable,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IInitializePotentialDragHandler {
  public:
    ~Scrollbar() override;

    enum class Direction { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;
    RectTransform* handleRect = nullptr;
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    void UpdateVisuals();
    static void RegisterType();

  protected:
    void OnEnable() override;

  private:
    friend class ScrollRect;
    ScrollRect* owner_ = nullptr;  // the scroll view this bar steers
    void Set(float v, bool notify);
    void DragTo(Vector2 screen, Vector2 offset);
    int Axis() const;
    bool Reverse() const;

    float value_ = 0.0f;
    float size_ = 0.2f;
    Vector2 offset_;
};

}  // namespace naval
