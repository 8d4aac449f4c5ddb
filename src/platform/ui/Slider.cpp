/*
 * Holds a value between two bounds and maps it to anchors of the fill and handle, and maps pointer
 * positions back to a value. Input goes from UpdateDrag through a 0..1 fraction to Set, which
 * clamps, redraws and then notifies if the value changed. UpdateDrag and UpdateVisuals work out
 * axis and reversal separately and must agree.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiFields.h"

namespace naval {

float Slider::Clamp(float v) const {
    // std::clamp needs its lower bound first, so the bounds are sorted here and a minimum above
    // the maximum still works.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // Sending the current value through Set fits it to the new range and tells listeners if it
    // moved: raising the minimum to 30 turns 20 into 30.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range counts as the start and avoids dividing by zero.
    if (max_ == min_) return 0.0f;
    // Both differences change sign in a reversed range, so it works too: from 10 down to 0, the
    // value 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
    const float nv = Clamp(v);
    // Listeners are not called for an unchanged value, but the visuals are redrawn because the
    // bounds may have changed around it.
    if (nv == value_) {
        UpdateVisuals();
        return;
    }
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The registered fields write value_ directly and bypass Set, so it is brought into range
    // here, without notifying.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (fillRect != nullptr) {
        Vector2 amin{0, 0}, amax{1, 1};
        // A reversed fill grows from the far end: n = 0.25 covers 0.75 to 1.
        if (reverse)
            set(amin, 1.0f - n);
        else
            set(amax, n);
        fillRect->SetAnchors(amin, amax);
    }
    if (handleRect != nullptr) {
        Vector2 amin{0, 0}, amax{1, 1};
        // Both anchors get this position, so the handle's anchors meet at a point along the axis
        // and span the full container across it.
        const float at = reverse ? 1.0f - n : n;
        set(amin, at);
        set(amax, at);
        handleRect->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    if (handleRect != nullptr) area = handleRect->parentRect();
    // The handle's container is preferred; the fill's serves a slider without a usable one, and
    // with neither the pointer does nothing.
    if (area == nullptr && fillRect != nullptr) area = fillRect->parentRect();
    if (area == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, nullptr, local)) return;
    const Rect r = area->rect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float len = vertical ? r.height : r.width;
    if (len <= 0.0f) return;
    // Subtracting the rectangle's own start makes the result independent of its pivot: with x =
    // -200 and width 400, a local x of 100 gives 300 / 400 = 0.75.
    float n = std::clamp(((vertical ? local.y - r.y : local.x - r.x)) / len, 0.0f, 1.0f);
    if (reverse) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    // These conditions are tested on every move, so a control disabled in mid-drag stops following
    // the pointer.
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::RegisterType() {
    ComponentRegistry::Instance()
        .Register<Slider>("Slider")
        .Field("minValue", &Slider::min_)
        .Field("maxValue", &Slider::max_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
    UiFields::Enum("Slider", "direction", &Slider::direction);
    Selectable::RegisterFields("Slider");
}

}  // namespace naval
