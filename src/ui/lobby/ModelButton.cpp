/*
 * Gives one building its press animation, its click function and its upgrade look. SetInfo copies
 * a table row and builds the click handler from it; after that OnDown starts the punch and
 * OnSelect runs the handler, choosing between opening and upgrading by the mode held in
 * ModelButtonControl. The _canUpgrade flag, set from outside, decides both whether upgrade mode
 * reacts and which look SetMat applies.
 */
#include "ui/lobby/ModelButton.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "ui/lobby/BuildUpgradeMediator.h"
#include "ui/lobby/IBuildOnClick.h"
#include "ui/lobby/ModelButtonControl.h"
#include "ui/lobby/ModelRenderState.h"

namespace naval {

ModelButton::ModelButton() = default;

ModelButton::~ModelButton() {
    _anim.Kill();
}

void ModelButton::Awake() {
    if (Transform* arrow = transform()->Find("Arrow")) {
        _arrow = arrow->gameObject();
        if (Transform* model = arrow->Find("Model"))
            _arrowRenderer = model->gameObject()->GetComponent<MeshRenderer>();
        _arrow->SetActive(false);
    }
}

void ModelButton::SetInfo(const Building* row) {
    if (row == nullptr) return;
    // The row is copied, so the caller's table may change or go away afterwards.
    _info = *row;
    hasInfo_ = true;
    SetClick();
}

void ModelButton::Clear() {
    hasInfo_ = false;
    _info = Building{};
}

void ModelButton::SetClick() {
    // Needs hasInfo_, so SetInfo raises the flag before calling this; without a row the old
    // handler is dropped.
    _onClick = hasInfo_ ? IBuildOnClick::Create(_info.ClickEvent) : nullptr;
}

void ModelButton::OnDown() {
    ModelButtonControl* control = ModelButtonControl::Instance();
    if (control != nullptr && control->Mode() == BuildMode::Upgrade && !_canUpgrade) return;
    ShowAnim(true);
}

void ModelButton::OnSelect() {
    ModelButtonControl* control = ModelButtonControl::Instance();
    const BuildMode mode = control != nullptr ? control->Mode() : BuildMode::Normal;
    if (mode == BuildMode::Upgrade) {
        if (_canUpgrade) Upgrade();
        return;
    }
    OpenFunc();
}

void ModelButton::OpenFunc() {
    if (_onClick) _onClick->OpenFunc();
}

void ModelButton::Upgrade() {
    // The id is stored before UpgradeBuild runs, so whatever the handler opens can already read
    // which building is meant.
    BuildUpgradeMediator::SetBuildId(_info.ID);
    BuildUpgradeMediator::Success = [this] { UpgradeSuccess(); };
    if (_onClick) _onClick->UpgradeBuild();
}

void ModelButton::ShowAnim(bool show) {
    if (show) Debug::Log("按下[" + _info.Name + "]按钮，执行相应展示动画");
    if (_anim.IsActive()) {
        // A punch cut short leaves the scale somewhere in between, so it goes back to one before
        // the next punch takes it as its base.
        _anim.Kill();
        transform()->SetLocalScale(Vector3::one());
    }
    if (show) _anim = Tweens::PunchScale(transform(), {0.15f, 0.15f, 0.15f}, 0.4f);
}

void ModelButton::ChangeSelectState(bool select) {
    if (!select) ShowAnim(false);
}

void ModelButton::SetMat() {
    // The children are searched once, inactive ones included, and the list is reused even when it
    // came back empty.
    if (!mrsFound_) {
        gameObject()->GetComponentsInChildren<ModelRenderState>(_mrs, true);
        mrsFound_ = true;
    }
    for (ModelRenderState* state : _mrs) state->ChangeState(_canUpgrade);
}

void ModelButton::HideUpgrade() {
    if (_arrow != nullptr) _arrow->SetActive(false);
}

void ModelButton::ShowArrow() {
    if (_arrow == nullptr) return;
    _arrow->SetActive(true);
    if (_arrowRenderer == nullptr) return;
    _arrowRenderer->material()->SetColor(
        "_TintColor", _canUpgrade ? Color{0.0f, 1.0f, 0.0f, 1.0f} : Color{0.5f, 0.5f, 0.5f, 1.0f});
}

void ModelButton::UpgradeSuccess() {
    // The effect manager of the battle view is not part of the harbour; the
    // building answers with its own show.
    Debug::Log("建筑[" + std::to_string(_info.ID) + "]升级特效");
    ShowAnim(false);
    _anim = Tweens::PunchScale(transform(), {0.3f, 0.3f, 0.3f}, 0.6f);
}

}  // namespace naval
