/*
 * Turns a value in 0..1 and a handle size into anchors for the handle, and turns presses and drags
 * back into a value. Every change made through the setters or the pointer ends in Set, which
 * clamps, snaps to steps, redraws and only then notifies. DragTo is the inverse of UpdateVisuals,
 * so axis, reversal and handle size must be treated alike in both.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFields.h"

namespace naval {

Scrollbar::~Scrollbar() {
    // The scroll view keeps a plain pointer to its bar, so it has to hear of the bar's end from
    // here.
    if (owner_ != nullptr) owner_->ScrollbarGone(this);
}

int Scrollbar::Axis() const {
    return direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0;
}

bool Scrollbar::Reverse() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    // With 5 steps the stops lie 1/4 apart: 0.3 * 4 = 1.2 rounds to 1 and gives 0.25. A count of 0
    // or 1 leaves the value continuous and keeps the divisor from being zero.
    if (numberOfSteps > 1)
        v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    if (handleRect == nullptr) return;
    const float v = Reverse() ? 1.0f - value_ : value_;
    // The handle travels only over what its size leaves free: value 0.5 and size 0.2 give 0.5 *
    // 0.8 = 0.4, so it spans 0.4 to 0.6.
    const float start = v * (1.0f - size_);
    Vector2 amin{0, 0}, amax{1, 1};
    (Axis() == 0 ? amin.x : amin.y) = start;
    (Axis() == 0 ? amax.x : amax.y) = start + size_;
    handleRect->SetAnchors(amin, amax);
}

void Scrollbar::DragTo(Vector2 screen, Vector2 offset) {
    RectTransform* track = handleRect ? handleRect->parentRect() : nullptr;
    if (track == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, screen, nullptr, local)) return;
    const Rect r = track->rect();
    const int axis = Axis();
    const float len = axis == 0 ? r.width : r.height;
    const float handleLen = len * size_;
    const float free = len - handleLen;
    // A handle as long as its track cannot move, and the division below would be by zero.
    if (free <= 0.0f) return;
    // Position of the handle's start edge along the track.
    const float p = (axis == 0 ? local.x - offset.x - r.x : local.y - offset.y - r.y) - handleLen * 0.5f;
    float v = std::clamp(p / free, 0.0f, 1.0f);
    if (Reverse()) v = 1.0f - v;
    SetValue(v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    offset_ = {};
    // Pressed on the handle: keep where on the handle it was taken; on the track: centre it there.
    if (handleRect != nullptr && RectTransformUtility::RectangleContainsScreenPoint(handleRect, e.position)) {
        Vector2 local;
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handleRect, e.position, nullptr, local);
        // DragTo subtracts this distance from the handle's centre, so the handle does not jump to
        // the pointer when a drag begins.
        offset_ = local - handleRect->rect().center();
    } else {
        DragTo(e.position, {});
    }
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    DragTo(e.position, offset_);
}

void Scrollbar::RegisterType() {
    ComponentRegistry::Instance()
        .Register<Scrollbar>("Scrollbar")
        .Field("value", &Scrollbar::value_)
        .Field("size", &Scrollbar::size_)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps)
        .Field("handleRect", &Scrollbar::handleRect);
    UiFields::Enum("Scrollbar", "direction", &Scrollbar::direction);
    Selectable::RegisterFields("Scrollbar");
}

}  // namespace naval
