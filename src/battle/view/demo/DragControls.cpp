/*
 * Handles three kinds of pointer drag. DragBase shifts a panel by the pointer's movement within
 * the parent's rectangle, while DragImage and Contorl move a knob held within a radius by
 * StickPoint and use the drag's angle to turn and advance a game object. Each drag is measured
 * from a point stored when it starts, so OnPointerDown or OnBeginDrag has to come before OnDrag.
 */
#include "battle/view/demo/DragControls.h"

#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace naval {

namespace {

constexpr float kRad2Deg = 57.29578f;
constexpr float kSpeed = 5.0f;

Vector2 Planar(Vector3 v) {
    return {v.x, v.y};
}

// Moves along the object's own forward axis, so a heading set just before takes effect in the same
// call. With a frame time of 0.1 s the step is 0.5 units.
void MoveAhead(GameObject* go) {
    if (go == nullptr) return;
    Transform* t = go->transform();
    t->SetPosition(t->position() + t->forward() * (kSpeed * Time::deltaTime()));
}

// Replaces only the y angle; the tilt on x and z is kept.
void SetYaw(GameObject* go, float degrees) {
    if (go == nullptr) return;
    Vector3 e = go->transform()->localEulerAngles();
    e.y = degrees;
    go->transform()->SetLocalEulerAngles(e);
}

}  // namespace

Vector2 StickPoint(Vector2 rest, Vector2 d, float radius) {
    const float len = d.magnitude();
    // The zero test matters when the radius is 0 too: a drag of no length would otherwise divide
    // by zero. A drag of (0, 30) with radius 10 is scaled by 1/3 and ends 10 above the rest point.
    if (len < radius || len == 0.0f) return rest + d;
    return rest + d * (radius / len);
}

// ---- DragBase ---------------------------------------------------------------------

void DragBase::Awake() {
    // A target assigned beforehand wins over the object's own RectTransform. If no target or
    // parent rectangle is found, the handlers below do nothing.
    if (targetObject == nullptr) targetObject = gameObject()->GetComponent<RectTransform>();
    targetRectTransform = targetObject;
    parentRectTransform = targetObject != nullptr ? targetObject->parentRect() : nullptr;
}

void DragBase::OnPointerDown(PointerEventData& e) {
    if (targetRectTransform == nullptr || parentRectTransform == nullptr) return;
    // The panel's position and the pointer's are stored together, both in the parent's space, as
    // the fixed base for the whole drag.
    Panel_Local_Position = targetRectTransform->transform()->localPosition();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRectTransform, e.position, nullptr,
                                                             Local_Pointer_Position);
    targetRectTransform->transform()->SetAsLastSibling();
}

void DragBase::OnDrag(PointerEventData& e) {
    if (targetRectTransform == nullptr || parentRectTransform == nullptr) return;
    Vector2 now;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRectTransform, e.position, nullptr,
                                                                  now))
        return;
    // Measured from the press, not from the last event, so rounding does not add up. Pressed at
    // (10, 10) and now at (25, 5), a panel that began at (100, 50) goes to (115, 45).
    const Vector2 moved = now - Local_Pointer_Position;
    targetRectTransform->transform()->SetLocalPosition(Panel_Local_Position +
                                                       Vector3(moved.x, moved.y, 0.0f));
}

// ---- DragImage --------------------------------------------------------------------

void DragImage::Start() {
    // The rest point, to which OnEndDrag returns the knob; the knob's z is left out and read
    // afresh at each move.
    orinPos = Planar(transform()->position());
}

void DragImage::OnBeginDrag(PointerEventData& e) {
    beginPos = e.position;
}

void DragImage::OnDrag(PointerEventData& e) {
    const Vector2 d = e.position - beginPos;
    // The pointer's movement is added to the knob's rest point, so the knob does not jump to the
    // pointer when grabbed off centre.
    const Vector2 at = StickPoint(orinPos, d, radius);
    transform()->SetPosition(Vector3(at.x, at.y, transform()->position().z));
    const float a = std::atan2(d.y, d.x);
    Debug::Log("degree  111==" + std::to_string(a));
    Debug::Log("degree  22222==" + std::to_string(a * kRad2Deg));
    // Turns a counter-clockwise angle from the right into a yaw: a drag straight up (90 degrees)
    // gives 0, one to the right (0 degrees) gives 90.
    SetYaw(player, 90.0f - a * kRad2Deg);
    MoveAhead(palyer);
}

void DragImage::OnEndDrag(PointerEventData&) {
    transform()->SetPosition(Vector3(orinPos.x, orinPos.y, transform()->position().z));
}

// ---- Contorl ----------------------------------------------------------------------

void Contorl::Start() {
    beginVector = Planar(transform()->position());
}

void Contorl::OnBeginDrag(PointerEventData& e) {
    beginVector = e.position;
}

void Contorl::OnDrag(PointerEventData& e) {
    delatVector = e.position - beginVector;
    // The circle is centred where the pointer began the drag, since OnBeginDrag replaced the
    // position stored by Start. delatVector itself stays uncut, and Update relies on its full
    // length.
    endVector = StickPoint(beginVector, delatVector, R);
    transform()->SetPosition(Vector3(endVector.x, endVector.y, transform()->position().z));
    SetYaw(palyer, std::atan2(delatVector.y, delatVector.x) * kRad2Deg);
    MoveAhead(palyer);
}

void Contorl::OnEndDrag(PointerEventData&) {
    transform()->SetPosition(Vector3(endVector.x, endVector.y, transform()->position().z));
}

void Contorl::Update() {
    // Compares the uncut drag, so with R at 10 a drag of 30 moves the object on every frame, even
    // while the pointer rests; a drag of exactly 10 does not.
    if (delatVector.magnitude() > R) MoveAhead(palyer);
}

}  // namespace naval
