/*
 * Draws the aiming stick: Show places it and resets its look, RefreshAngle moves the knob,
 * OnCancel swaps the background sprite and View(false) hides it. Start measures the radius that
 * limits the knob.
 */
#include "ui/battle/skills/JoyView.h"

#include <cmath>

#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace naval {

void JoyView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<JoyView>("JoyView")
        .Field("Obj", &JoyView::Obj)
        .Field("BgImg", &JoyView::BgImg)
        .Field("PointImg", &JoyView::PointImg);
    ComponentRegistry::Instance().Register<CastCancel>("CastCancel");
}

// Empty because JoyView::RegisterType registers this class along with its own.
void CastCancel::RegisterType() {}

void CastCancel::Start() {
    UIButtonTrigger* t = UIButtonTrigger::Get(gameObject());
    t->onEnter = [](GameObject*) { isComing = true; };
    t->onExit = [](GameObject*) { isComing = false; };
}

void CastCancel::OnDestroy() {
    UIView::OnDestroy();
    if (auto* t = gameObject()->GetComponent<UIButtonTrigger>()) {
        t->onEnter = nullptr;
        t->onExit = nullptr;
    }
}

void JoyView::Start() {
    // Half the background's width is the knob's reach; without a background it stays 0.
    if (BgImg != nullptr && BgImg->rectTransform() != nullptr)
        _maxLength = BgImg->rectTransform()->rect().width * 0.5f;
    View(false);
}

void JoyView::View(bool show) {
    if (Obj != nullptr) Obj->SetActive(show);
    // Hiding also recentres the knob, so no old aim shows next time.
    if (!show && PointImg != nullptr) PointImg->transform()->SetLocalPosition(Vector3::zero());
}

bool JoyView::Shown() const {
    return Obj != nullptr && Obj->activeSelf();
}

void JoyView::Show(Vector3 world) {
    transform()->SetPosition(world);
    if (PointImg != nullptr) PointImg->transform()->SetLocalPosition(Vector3::zero());
    OnCancel(false);
    View(true);
}

void JoyView::OnCancel(bool on) {
    _cancelLook = on;
    if (BgImg != nullptr) BgImg->SetSprite(UIManager::loadSprite(on ? "Joy_Cancel" : "Joy_Normal", "RightDownRes"));
}

void JoyView::RefreshAngle(Vector3 world) {
    if (BgImg == nullptr || PointImg == nullptr) return;
    Vector3 local = BgImg->transform()->InverseTransformPoint(world);
    local.z = 0.0f;
    const float len = std::sqrt(local.x * local.x + local.y * local.y);
    // Keeps the direction and shortens the length: with a reach of 60, (90, 120) has length 150
    // and becomes (36, 48).
    if (len > _maxLength && len > 0.0f) local = local * (_maxLength / len);
    PointImg->transform()->SetLocalPosition(local);
}

}  // namespace naval
