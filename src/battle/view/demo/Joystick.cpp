/*
 * Keeps a dragged knob inside a round area and turns its offset from the anchor into movement.
 * YaoGan_ takes its radius from the area once at start, and On_Move clamps the knob to it; the two
 * movers read the knob's position on every update and do nothing while a reference is unset.
 */
#include "battle/view/demo/Joystick.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace naval {

namespace {
Vector2 Normalized(Vector2 v) {
    const float len = v.magnitude();
    return len > 0.0f ? v * (1.0f / len) : Vector2{};
}
}  // namespace

void YaoGan_::Start() {
    if (rectT_Viewport != nullptr) r_ = RadiusOf(rectT_Viewport->rect().width);
}

void YaoGan_::Update() {
    if (rectT_Joy != nullptr) TestV2 = Normalized(rectT_Joy->anchoredPosition());
}

// With an area 101 wide the radius is 50, so a knob at (60, 80), length 100, goes to (30, 40).
void YaoGan_::On_Move(RectTransform* rect) {
    if (rect == nullptr) return;
    const Vector2 p = rect->anchoredPosition();
    if (p.magnitude() > static_cast<float>(r_))
        rect->SetAnchoredPosition(Normalized(p) * static_cast<float>(r_));
}

void ShiYong_YaoGan::Update() {
    if (rectPlayer == nullptr || yaoGan_C == nullptr || yaoGan_C->rectT_Joy == nullptr) return;
    rectPlayer->SetAnchoredPosition(rectPlayer->anchoredPosition() +
                                    yaoGan_C->rectT_Joy->anchoredPosition() * 0.1f);
}

void ShiYong3d::Start() {
    if (GameObject* stick = GameObject::Find("S_V_Joy")) yaoGan_C = stick->GetComponent<YaoGan_>();
}

void ShiYong3d::Update() {
    if (yaoGan_C == nullptr || yaoGan_C->rectT_Joy == nullptr) return;
    const Vector2 knob = yaoGan_C->rectT_Joy->anchoredPosition();
    const float dt = Time::deltaTime();
    Transform* t = transform();
    t->SetPosition(t->position() + t->rotation() * Vector3(knob.x / 10.0f * dt, 0.0f, knob.y / 10.0f * dt));
}

}  // namespace naval
