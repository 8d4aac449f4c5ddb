/*
 * Keeps one building's overlay (name plate, upgrade sign and level) at its anchor's place on the
 * screen. LateUpdate projects the anchor and either hides the parts or moves them to the projected
 * point. Name, sign and level also have show flags, set by the Change methods and SetNameIcon;
 * ViewState touches only parts whose flag is on, so coming back on screen does not reveal
 * something the mode has hidden.
 */
#include "ui/lobby/ModelButtonUI.h"

#include "foundation/CommonFunc.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace naval {

ModelButtonUI::~ModelButtonUI() {
    UpgradeAnim.Kill();
}

void ModelButtonUI::OnDestroy() {
    _target = nullptr;
    ViewState(false);
    Component::OnDestroy();
}

void ModelButtonUI::SetTarget(GameObject* anchor, const Building& row) {
    _target = anchor;
    // SetNameIcon reads this stored row, so the target is set before the icon is shown.
    _data = row;
}

void ModelButtonUI::LateUpdate() {
    if (Engine::FramesUnseen()) {
        QuietLateWhileUnseen();
        return;
    }
    UpdataPos();
}

void ModelButtonUI::UpdataPos() {
    // The anchor can be gone before its overlay, so both cases are checked before its transform is
    // read.
    if (_target == nullptr || _target->IsDestroyed()) return;
    Camera* cam = Camera::main();
    if (cam == nullptr) return;
    const int w = Screen::width();
    const int h = Screen::height();
    // On a 1920 by 1080 screen a point at x 1920 still counts as visible, while x 1921 hides the
    // overlay.
    const Vector3 p = cam->WorldToScreenPoint(_target->transform()->position(), w, h);
    // Behind the camera counts as off screen too.
    if (p.z <= 0.0f || p.x < 0.0f || p.x > static_cast<float>(w) || p.y < 0.0f ||
        p.y > static_cast<float>(h)) {
        ViewState(false);
        return;
    }
    ViewState(true);
    Transform* parent = transform()->parent();
    auto* parentRect = parent != nullptr ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    Vector2 local;
    if (parentRect == nullptr ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRect, {p.x, p.y}, nullptr, local))
        return;
    transform()->SetLocalPosition(Vector3{local.x, local.y, 0.0f} + _offset);
}

void ModelButtonUI::ViewState(bool show) {
    if (NameIcon != nullptr && _showNameIcon) NameIcon->SetEnabled(show);
    if (NameText != nullptr && _showNameIcon) NameText->SetEnabled(show);
    if (UpgradeState != nullptr && _showUpgrade) UpgradeState->SetEnabled(show);
    if (Level != nullptr && _showLevel) Level->SetEnabled(show);
}

void ModelButtonUI::ChangeUpgradeState(bool show, bool canUpgrade) {
    _showUpgrade = show;
    if (UpgradeState != nullptr) UpgradeState->SetEnabled(show);
    if (show) ShowUpgrade(canUpgrade);
}

void ModelButtonUI::ShowUpgrade(bool canUpgrade) {
    if (UpgradeState == nullptr) return;
    UpgradeState->SetSprite(CommonFunc::LoadSprite("Building", canUpgrade ? "CanUp" : "NoUp"));
    Transform* sign = UpgradeState->transform();
    if (canUpgrade) {
        // A repeated refresh finds the pulse still active and leaves it running; a second tween
        // would fight over the same scale. The sign swings between its size and 1.15, half a
        // second each way.
        if (!UpgradeAnim.IsActive())
            UpgradeAnim = Tweens::Scale(sign, 1.15f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    } else {
        // Only its size changed; it keeps its place above the name plate.
        UpgradeAnim.Kill();
        sign->SetLocalScale(Vector3::one());
    }
}

void ModelButtonUI::ChangeLevelState(bool show, int nowLv, int toLv) {
    _showLevel = show;
    if (Level == nullptr) return;
    Level->SetEnabled(show);
    // The text is written even when hiding; levels 1 and 5 give "Lv 1/5".
    Level->SetText("Lv " + std::to_string(nowLv) + "/" + std::to_string(toLv));
}

void ModelButtonUI::SetNameIcon(bool show) {
    if (NameIcon == nullptr) return;
    // A row without an icon name hides plate and name and leaves _showNameIcon untouched.
    if (_data.NameIcon.empty()) {
        NameIcon->SetEnabled(false);
        if (NameText != nullptr) NameText->SetEnabled(false);
        return;
    }
    _showNameIcon = show;
    NameIcon->SetEnabled(show);
    if (NameText != nullptr) {
        NameText->SetText(_data.Name);
        NameText->SetEnabled(show);
    }
    NameIcon->SetSprite(CommonFunc::LoadSprite("Building", _data.NameIcon));
    NameIcon->SetNativeSize();
    // Runs after the sprite is set, since the arrow's place depends on the icon's width: 200 gives
    // 200 * 0.5 + 30 = 130 to the right.
    SetArrowPos();
}

void ModelButtonUI::SetArrowPos() {
    if (Arrow == nullptr || NameIcon == nullptr) return;
    Arrow->transform()->SetLocalPosition({NameIcon->preferredWidth() * 0.5f + 30.0f, 0.0f, 0.0f});
}

void ModelButtonUI::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ModelButtonUI>("ModelButtonUI")
        .Field("Arrow", &ModelButtonUI::Arrow)
        .Field("UpgradeState", &ModelButtonUI::UpgradeState)
        .Field("Level", &ModelButtonUI::Level)
        .Field("NameIcon", &ModelButtonUI::NameIcon)
        .Field("NameText", &ModelButtonUI::NameText);
}

}  // namespace naval
