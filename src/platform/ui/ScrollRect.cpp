/*
 * Scrolls by writing the content's anchored position, driven by drags, the wheel, scrollbars and a
 * step in each LateUpdate. Bounds measures the content in the view's local space, and Offset turns
 * that into the correction that would bring the content back to the view's edges. Movement goes
 * through SetContentPosition, which holds locked axes still, updates the scrollbars and raises
 * onValueChanged. A scrollbar and its ScrollRect point at each other, so the link has to be undone
 * from whichever side goes first.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {

// Axis 0 is x and 1 is y, so the loops below can treat both alike.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far an elastic edge follows a pull past it: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches viewSize but stays below it. In a view of 400, a pull of 100 gives (1
    // - 1 / 1.1375) * 400, about 48, and a pull of 1000 about 232. The sign follows `over`.
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize *
           (over < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` reaching it in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any x from zero up, so a long frame does
    // not make the spring blow up.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Having reached or passed the target, the spring stops exactly there with no velocity left.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

}  // namespace

// The listeners capture `this`, so a scrollbar that outlives this object must not keep them.
ScrollRect::~ScrollRect() {
    if (hbar_ != nullptr) {
        hbar_->onValueChanged.RemoveListener(hbarListener_);
        hbar_->owner_ = nullptr;
    }
    if (vbar_ != nullptr) {
        vbar_->onValueChanged.RemoveListener(vbarListener_);
        vbar_->owner_ = nullptr;
    }
}

// Only forgets the pointer: unlike Attach with null, it touches neither the bar's listeners nor
// its back link.
void ScrollRect::ScrollbarGone(Scrollbar* s) {
    if (hbar_ == s) hbar_ = nullptr;
    if (vbar_ == s) vbar_ = nullptr;
}

void ScrollRect::Attach(Scrollbar*& slot, std::uint64_t& listener, Scrollbar* s, int axis) {
    // The old bar is unhooked first, so setting the same bar twice still leaves one listener.
    if (slot != nullptr) {
        slot->onValueChanged.RemoveListener(listener);
        slot->owner_ = nullptr;
    }
    slot = s;
    if (s == nullptr) return;
    s->owner_ = this;
    listener = s->onValueChanged.AddListener([this, axis](float v) {
        // Ignores changes that SyncScrollbars itself makes, which would otherwise feed back into
        // the content position.
        if (!updatingBars_) SetNormalizedAxis(axis, v);
    });
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    Attach(hbar_, hbarListener_, s, 0);
}
void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    Attach(vbar_, vbarListener_, s, 1);
}

RectTransform* ScrollRect::View() const {
    return viewport != nullptr ? viewport : gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::Bounds(Rect& view, Rect& cb) const {
    RectTransform* v = View();
    view = v ? v->rect() : Rect{};
    cb = {};
    if (content == nullptr || v == nullptr) return;
    // Going through world corners takes in any scale or rotation between the content and the view.
    const auto corners = content->GetWorldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& w : corners) {
        const Vector3 p = v->transform()->InverseTransformPoint(w);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    const Vector2 pivot = content->pivot();
    // A content width of 300 in a view of 400 leaves 100 over: pivot 0 adds it all on the right,
    // pivot 0.5 adds 50 on each side. Offset relies on this, since narrower content could not meet
    // both edges at once.
    if (x1 - x0 < view.width) {
        const float excess = view.width - (x1 - x0);
        x0 -= excess * pivot.x;
        x1 = x0 + view.width;
    }
    if (y1 - y0 < view.height) {
        const float excess = view.height - (y1 - y0);
        y0 -= excess * pivot.y;
        y1 = y0 + view.height;
    }
    cb = Rect::MinMax(x0, y0, x1, y1);
}

// The correction needed after the content moves by `delta`. With the view at 0..400 and content at
// 0..1000, a delta of 30 opens a gap at the low edge and gives -30, while -650 puts the far edge
// at 350 and gives 50. Locked axes and unrestricted movement get no correction.
Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 off;
    if (movementType == MovementType::Unrestricted) return off;
    Rect view, cb;
    Bounds(view, cb);
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float mn = At(cb.min(), a) + At(delta, a);
        const float mx = At(cb.max(), a) + At(delta, a);
        if (mn > At(view.min(), a))
            At(off, a) = At(view.min(), a) - mn;
        else if (mx < At(view.max(), a))
            At(off, a) = At(view.max(), a) - mx;
    }
    return off;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    if (content == nullptr) return;
    const Vector2 cur = content->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    // Returning here means listeners hear only of real movement. The bars are updated before they
    // are called, so a listener sees them in step.
    if (p == cur) return;
    content->SetAnchoredPosition(p);
    SyncScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

// 0 shows the content's left or lower end and 1 the other. With the view at 0..400 and content at
// -150..850, 600 is hidden and 150 / 600 = 0.25. When nothing is hidden the result is 0 or 1,
// depending on which side the content sits.
Vector2 ScrollRect::normalizedPosition() const {
    Rect view, cb;
    Bounds(view, cb);
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        const float hidden = At(cb.size(), a) - At(view.size(), a);
        if (hidden <= 0.0f)
            At(out, a) = At(view.min(), a) > At(cb.min(), a) ? 1.0f : 0.0f;
        else
            At(out, a) = (At(view.min(), a) - At(cb.min(), a)) / hidden;
    }
    return out;
}

// The inverse of normalizedPosition: with 600 hidden, 0.25 asks for a content minimum 150 below
// the view's. The shift is measured in view space but added to the anchored position, so the view
// and the content's parent need matching scale and axes. `v` is not clamped here.
void ScrollRect::SetNormalizedAxis(int axis, float v) {
    if (content == nullptr) return;
    Rect view, cb;
    Bounds(view, cb);
    const float hidden = At(cb.size(), axis) - At(view.size(), axis);
    const float target = At(view.min(), axis) - v * hidden;
    Vector2 p = content->anchoredPosition();
    At(p, axis) += target - At(cb.min(), axis);
    SetContentPosition(p);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    // Each axis measures and moves on its own, so listeners may be called twice.
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedAxis(0, v);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedAxis(1, v);
}

void ScrollRect::SyncScrollbars() {
    if (hbar_ == nullptr && vbar_ == nullptr) return;
    Rect view, cb;
    Bounds(view, cb);
    const Vector2 n = normalizedPosition();
    updatingBars_ = true;
    if (hbar_ != nullptr) {
        // The handle size is the visible fraction: a view of 400 over content of 1000 gives 0.4.
        // Empty content counts as fully visible.
        hbar_->SetSize(cb.width > 0.0f ? std::clamp(view.width / cb.width, 0.0f, 1.0f) : 1.0f);
        hbar_->SetValueWithoutNotify(n.x);
    }
    if (vbar_ != nullptr) {
        vbar_->SetSize(cb.height > 0.0f ? std::clamp(view.height / cb.height, 0.0f, 1.0f) : 1.0f);
        vbar_->SetValueWithoutNotify(n.y);
    }
    updatingBars_ = false;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Stops coasting content before a drag has begun.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || content == nullptr)
        return;
    // Both starting points are kept so that OnDrag can work from the whole distance moved; adding
    // up small steps would drift once an edge has held the content back.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, nullptr, pointerStart_);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || content == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, nullptr, local)) return;
    Vector2 pos = contentStart_ + (local - pointerStart_);
    // Offset expects a move relative to where the content is now, not where the drag started.
    const Vector2 off = Offset(pos - content->anchoredPosition());
    pos = pos + off;
    if (movementType == MovementType::Elastic) {
        Rect view, cb;
        Bounds(view, cb);
        // `pos` is at the edge by now, and the softened pull is put back on top. In a view of 400,
        // a pull of 100 past the low edge gives off.x = -100, and subtracting about -48 leaves the
        // content 48 past it.
        if (off.x != 0.0f) pos.x -= RubberDelta(off.x, view.width);
        if (off.y != 0.0f) pos.y -= RubberDelta(off.y, view.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, so Step can carry the movement on.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || content == nullptr) return;
    Vector2 d = e.scrollDelta;
    // A positive wheel y lowers the content and brings what lies above into view.
    d.y = -d.y;
    // A vertical-only view scrolls with either wheel axis, and the other way round.
    if (vertical && !horizontal) {
        if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
        d.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(d.y) > std::abs(d.x)) d.x = d.y;
        d.y = 0.0f;
    }
    Vector2 pos = content->anchoredPosition() + d * scrollSensitivity;
    // Elastic content may pass the edge here; Step springs it back.
    if (movementType == MovementType::Clamped) pos = pos + Offset(pos - content->anchoredPosition());
    SetContentPosition(pos);
}

void ScrollRect::Step(float dt) {
    // A zero `dt` would divide by zero in the velocity estimate below.
    if (content == nullptr || dt <= 0.0f) return;
    const Vector2 off = Offset({});
    if (!dragging_ && (off.x != 0.0f || off.y != 0.0f || velocity_.x != 0.0f || velocity_.y != 0.0f)) {
        Vector2 pos = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && At(off, a) != 0.0f) {
                float speed = At(velocity_, a);
                // The spring's target is the current position plus the correction, which is the
                // edge itself.
                At(pos, a) = SmoothDamp(At(pos, a), At(pos, a) + At(off, a), speed, elasticity, dt);
                // Cutting off speeds below one unit per second lets the content come to rest.
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                At(velocity_, a) = speed;
            } else if (inertia) {
                // The rate is the share of velocity left after one second, whatever the frame
                // rate: 0.25 halves it in half a second.
                At(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::abs(At(velocity_, a)) < 1.0f) At(velocity_, a) = 0.0f;
                At(pos, a) += At(velocity_, a) * dt;
            } else {
                At(velocity_, a) = 0.0f;
            }
        }
        // Coasting can carry clamped content past an edge within one step, so the new position is
        // corrected before it is written.
        if (movementType == MovementType::Clamped) pos = pos + Offset(pos - content->anchoredPosition());
        SetContentPosition(pos);
    }
    if (dragging_ && inertia) {
        const Vector2 fresh = (content->anchoredPosition() - prevPosition_) * (1.0f / dt);
        // Blends the drag speed in gradually: a `dt` of 0.02 takes a fifth of the new estimate,
        // and 0.1 or more takes all of it. One uneven frame then has less effect on the speed at
        // release.
        const float k = std::min(1.0f, dt * 10.0f);
        velocity_ = velocity_ + (fresh - velocity_) * k;
    }
    // Recorded after this step's own move, so the next estimate covers only what happens in
    // between.
    prevPosition_ = content->anchoredPosition();
    // Repeated on every step because resizing the content or view changes the bars without passing
    // through SetContentPosition.
    SyncScrollbars();
}

void ScrollRect::LateUpdate() {
    Step(Time::unscaledDeltaTime());
}

void ScrollRect::OnDisable() {
    // Without this, a drag cut short by disabling would still count as active when the component
    // is enabled again.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    UiFields::Enum("ScrollRect", "movementType", &ScrollRect::movementType);
    // Scrollbars are wired (listener and back link) as soon as they are set.
    for (int axis = 0; axis < 2; ++axis) {
        ComponentRegistry::Field f;
        f.name = axis == 0 ? "horizontalScrollbar" : "verticalScrollbar";
        f.isReference = true;
        f.parse = [axis](Component& c, std::string_view path, const RefResolver& resolve) {
            GameObject* go = resolve(path);
            Scrollbar* bar = go ? go->GetComponent<Scrollbar>() : nullptr;
            // A path that does not resolve, or an object with no Scrollbar, fails the parse and
            // leaves the current bar attached.
            if (bar == nullptr) return false;
            auto& sr = static_cast<ScrollRect&>(c);
            axis == 0 ? sr.SetHorizontalScrollbar(bar) : sr.SetVerticalScrollbar(bar);
            return true;
        };
        f.copy = [axis](Component& dst, const Component& src, const CloneMap& map) {
            const auto& s = static_cast<const ScrollRect&>(src);
            Scrollbar* bar = axis == 0 ? s.hbar_ : s.vbar_;
            // The first copy pass has no map yet; only the remapped bar is wired.
            if (bar == nullptr || map.components.find(bar) == map.components.end()) return;
            auto* mapped = static_cast<Scrollbar*>(map.Comp(bar));
            auto& d = static_cast<ScrollRect&>(dst);
            axis == 0 ? d.SetHorizontalScrollbar(mapped) : d.SetVerticalScrollbar(mapped);
        };
        UiFields::Add("ScrollRect", std::move(f));
    }
}

}  // namespace naval
