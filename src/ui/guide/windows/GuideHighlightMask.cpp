/*
 * Measures a control, draws the cover around it and reports the step's event when the control is
 * released. SetTarget stores the control and event, has _RefreshView turn the control's corners
 * into the hole's bounds, and adds a handler to the control's GuideUpRelay. A release comes back
 * through Over, which stops listening and then calls pFinishDelegate. If the control is destroyed
 * first, the relay's other callback drops the target and the hole without ending the step.
 */
#include "ui/guide/windows/GuideHighlightMask.h"

#include <algorithm>

#include "app/windows/UIButtonTrigger.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/VertexHelper.h"
#include "ui/guide/GuideSeams.h"

namespace naval {

void GuideHighlightMask::Awake() {
    Graphic::Awake();
    pFinishDelegate = [](int eventId) { GuideEventDone(eventId); };
    _cacheTrans = transform();
    // An existing first child serves as the hint; the template is loaded only when there is none.
    if (GameObject* first = gameObject()->child(0)) Jt = first->transform();
    if (Jt == nullptr) {
        if (GameObject* hint = CommonFunc::LoadResources(kHintTemplate)) {
            if (GameObject* made = Template::Instantiate(hint, transform())) {
                made->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
                Jt = made->transform();
            }
        }
    }
}

void GuideHighlightMask::OnDestroy() {
    // The relay lives on the control and its callbacks hold this mask's pointer, so they must go
    // before the mask does.
    StopListening();
    Graphic::OnDestroy();
}

void GuideHighlightMask::StopListening() {
    if (relay_ != nullptr) relay_->Remove(relayId_);
    relay_ = nullptr;
    relayId_ = 0;
}

void GuideHighlightMask::SetTarget(RectTransform* target, int eventId) {
    _canRefresh = true;
    // A control has one relay, so comparing relays below tells whether the control has changed.
    GuideUpRelay* relay = target != nullptr ? GuideUpRelay::Get(target->gameObject()) : nullptr;
    // Another control: the old one stops ending this step.
    if (relay != relay_) StopListening();
    _target = target;
    EventId = eventId;
    _RefreshView();
    // For the same control the handler is still in place and reads EventId when it runs. A second
    // Add would overwrite relayId_ and leave the first entry with no way to remove it.
    if (target == nullptr || relay_ != nullptr) return;
    // The control keeps its own handler; a trigger makes it take the press whose release ends the step.
    UIButtonTrigger::Get(target->gameObject());
    relay_ = relay;
    // The second callback runs while the relay is being destroyed and has already emptied its
    // list, so it forgets the pointer instead of calling Remove.
    relayId_ = relay_->Add([this](GameObject* go) { Over(go); },
                           [this] {
                               relay_ = nullptr;
                               relayId_ = 0;
                               _target = nullptr;
                               _canRefresh = true;
                               _RefreshView();
                           });
}

void GuideHighlightMask::_RefreshView() {
    // Measuring happens once per request: SetTarget or the loss of the control sets the flag, and
    // the next line uses it up.
    if (!_canRefresh) return;
    _canRefresh = false;
    if (_target == nullptr) {
        _SetTarget({}, {});
        SetAllDirty();
    } else {
        // The control's bounds in the mask's own space.
        Vector3 lo{1e30f, 1e30f, 0.0f}, hi{-1e30f, -1e30f, 0.0f};
        // Taking the extremes of all the corners gives an upright box even for a rotated control:
        // corner x values of -20, 5, 30 and 5 give a hole from -20 to 30.
        for (const Vector3& w : _target->GetWorldCorners()) {
            const Vector3 p = _cacheTrans->InverseTransformPoint(w);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0.0f};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0.0f};
        }
        _SetTarget(lo, hi);
    }
    SetJTPos();
}

void GuideHighlightMask::_SetTarget(Vector3 min, Vector3 max) {
    // Unchanged bounds do not cause a new mesh.
    if (min == _targetMin && max == _targetMax) return;
    _targetMin = min;
    _targetMax = max;
    SetAllDirty();
}

void GuideHighlightMask::SetJTPos() {
    if (_target != nullptr && Jt != nullptr) Jt->SetPosition(_target->transform()->position());
}

void GuideHighlightMask::Over(GameObject*) {
    // Copied first, because EventId is reset before the delegate gets it.
    const int id = EventId;
    StopListening();
    EventId = -1;
    _target = nullptr;
    _canRefresh = false;
    // Last: ending the step may close this window and open the next highlight.
    if (id >= 0 && pFinishDelegate) pFinishDelegate(id);
}

// True means the cover takes the touch, so the rectangle test is inverted. With no target the
// cover takes touches everywhere.
bool GuideHighlightMask::IsRaycastLocationValid(Vector2 screenPoint, const Component* eventCamera) {
    if (_target == nullptr) return true;
    return !RectTransformUtility::RectangleContainsScreenPoint(_target, screenPoint, eventCamera);
}

void GuideHighlightMask::OnPopulateMesh(VertexHelper& vh) {
    // Zero bounds stand for no hole, and the plain graphic is drawn.
    if (_targetMin == Vector3{} && _targetMax == Vector3{}) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const Rect r = rt->rect();
    const float w = r.width, h = r.height, px = rt->pivot().x, py = rt->pivot().y;
    const Vector3 mn = _targetMin, mx = _targetMax;
    // Points 0 to 3 are the outer corners and 4 to 7 the hole's, both clockwise from the top left.
    // A 640 by 360 rectangle with its pivot at 0.5, 0.5 puts point 0 at (-320, 180) and point 2 at
    // (320, -180).
    const Vector3 corners[8] = {{-px * w, (1 - py) * h, 0},
                                {(1 - px) * w, (1 - py) * h, 0},
                                {(1 - px) * w, -py * h, 0},
                                {-px * w, -py * h, 0},
                                {mn.x, mx.y, 0},
                                {mx.x, mx.y, 0},
                                {mx.x, mn.y, 0},
                                {mn.x, mn.y, 0}};
    for (const Vector3& c : corners) vh.AddVert(c, color_, {0.0f, 0.0f});
    // Two triangles for each side, in the order top, right, bottom, left. None spans 4, 5, 6 and 7
    // alone, which leaves the hole undrawn.
    constexpr int kTriangles[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                                      {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
    for (const auto& t : kTriangles) vh.AddTriangle(t[0], t[1], t[2]);
}

void GuideHighlightMask::RegisterType() {
    ComponentRegistry::Instance().Register<GuideHighlightMask>("GuideHighlightMask");
    Graphic::RegisterFields("GuideHighlightMask");
}

}  // namespace naval
