#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class RectTransform;

// A value between a minimum and a maximum, set by pressing or dragging along
// the handle's (or fill's) container; it stretches the fill and places the
// handle to match.
class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    void UpdateVisuals();
    static void RegisterType();

  protected:
    void OnEnable() override;

  private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateDrag(const PointerEventData& e);

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace naval
