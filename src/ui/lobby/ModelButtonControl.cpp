/*
 * Runs the harbour's buildings from table rows to touches. Start builds or reuses one ModelButton
 * per row and keeps them in _btnList by id, which the mode switch then uses. Update reads the
 * first touch unless a gate is shut; the press is ray-cast to a building held in tempButton, and
 * the release selects it only if it lands on the same one. ToggleMode stores the mode, tells the
 * listeners and then refreshes the scene and the overlays.
 */
#include "ui/lobby/ModelButtonControl.h"

#include "foundation/assets/AssetBundleUpdate.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/IPointerOverUI.h"
#include "platform/ui/Screen.h"
#include "ui/lobby/IslandsState.h"
#include "ui/lobby/MainIslandsMediator.h"
#include "ui/lobby/ModelButton.h"
#include "ui/lobby/ModelButtonUIControl.h"

namespace naval {

namespace {

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace

ModelButtonControl::~ModelButtonControl() {
    if (msInstance == this) msInstance = nullptr;
}

void ModelButtonControl::ToggleCheckIfPresent(bool check, int tag) {
    if (msInstance != nullptr) msInstance->ToggleCheck(check, tag);
}

void ModelButtonControl::ToggleNetWorkIfPresent(bool connect) {
    if (msInstance != nullptr) msInstance->ToggleNetWork(connect);
}

void ModelButtonControl::Awake() {
    // The first instance to wake keeps the slot; the destructor and OnDestroy clear it only when
    // it is their own, so a second instance going away does not unhook the first.
    if (msInstance == nullptr) msInstance = this;
}

void ModelButtonControl::OnDestroy() {
    ModeChangeEvent.RemoveAllListeners();
    if (msInstance == this) msInstance = nullptr;
    Component::OnDestroy();
}

void ModelButtonControl::Start() {
    InitBtn();
}

void ModelButtonControl::ToggleCheck(bool check, int tag) {
    // Counts covers, so nested windows work: two opening give 2, one closing gives 1 and touches
    // stay shut, the second closing gives 0 and _checkClick turns true again.
    _checkState += check ? -1 : 1;
    if (_checkState < 0) {
        Debug::LogWarning("ToggleCheck: a release without a cover (tag " + std::to_string(tag) +
                          "); kept at 0");
        _checkState = 0;
    }
    _checkClick = _checkState < 1;
    Debug::Log(std::to_string(tag) + "  ToggleCheck : " + TrueFalse(check) +
               "    FinalCheck :" + TrueFalse(_checkClick));
}

void ModelButtonControl::ToggleMode(BuildMode mode) {
    // The mode is stored before the event fires, because ChangeView and ChangeUIView read _mode
    // and listeners may ask Mode().
    _mode = mode;
    ModeChangeEvent.Invoke(mode);
    ChangeView();
    ChangeUIView();
}

void ModelButtonControl::ChangeView() {
    if (IslandsState* islands = IslandsState::Instance())
        islands->ChangeViewState(_mode == BuildMode::Normal);
}

void ModelButtonControl::ChangeUIView() {
    if (_mode == BuildMode::Upgrade)
        ShowUpgradeUI();
    else
        HideUpgradeUI();
}

bool ModelButtonControl::CheckUpgradeState(int buildId) const {
    // Without a main UI nothing counts as upgradable, and GetUpLv answers with a default BuildLv.
    return _mainUI != nullptr && _mainUI->CheckUpgrade(buildId);
}

BuildLv ModelButtonControl::GetUpLv(int buildId) const {
    return _mainUI != nullptr ? _mainUI->GetBuildLv(buildId) : BuildLv{};
}

ModelButton* ModelButtonControl::Button(int buildId) const {
    auto it = _btnList.find(buildId);
    return it == _btnList.end() ? nullptr : it->second;
}

void ModelButtonControl::InitBtn() {
    if (_btnData.empty()) _btnData = BuildingManager::Instance().GetAllItem();
    if (_btnData.empty()) return;
    // All known buttons are hidden and cleared first, so that only those with a row in _btnData
    // come back below.
    HideAllBtn();
    for (const Building& row : _btnData) {
        ModelButton* button = Button(row.ID);
        if (button != nullptr) {
            button->gameObject()->SetActive(true);
        } else {
            button = CreatBtn(row);
            // A row whose model cannot be made gets no list entry and no overlay; the remaining
            // rows still go on.
            if (button == nullptr) continue;
            _btnList[row.ID] = button;
        }
        button->SetInfo(&row);
        if (ModelButtonUIControl* overlays = ModelButtonUIControl::Instance()) {
            // The name plate follows the model's NamePoint child, or the model's own origin when
            // it has none.
            Transform* anchor = button->transform()->Find("NamePoint");
            overlays->InitBuildInfo(anchor != nullptr ? anchor->gameObject() : button->gameObject(), row);
        }
    }
}

void ModelButtonControl::HideAllBtn() {
    for (auto& [id, button] : _btnList) {
        button->gameObject()->SetActive(false);
        button->Clear();
    }
}

ModelButton* ModelButtonControl::CreatBtn(const Building& row) {
    const std::string path = kModelFolder + row.ModelName;
    const auto* prefab = AssetBundleUpdate::GetAsset<GameObject>(path);
    if (prefab == nullptr) {
        Debug::LogWarning("建筑[" + std::to_string(row.ID) + "]模型不存在: " + path);
        return nullptr;
    }
    GameObject* go = Template::Instantiate(prefab, transform(), false);
    if (go == nullptr) return nullptr;
    // The row's position and angles are local to this object, the model's parent.
    go->transform()->SetLocalPosition(row.Pos());
    go->transform()->SetLocalEulerAngles(row.Euler());
    go->transform()->SetLocalScale(Vector3::one());
    ModelButton* button = go->GetComponent<ModelButton>();
    return button != nullptr ? button : go->AddComponent<ModelButton>();
}

void ModelButtonControl::Update() {
    UpdateBtnState();
}

void ModelButtonControl::UpdateBtnState() {
    if (!_checkClick || !_connectNet || Input::touchCount() < 1) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        // A touch meant for the interface above the islands is not a building touch.
        touchOnInterface_ =
            IPointerOverUI::Instance().IsPointerOverUIObject(touch.position.x, touch.position.y);
        if (!touchOnInterface_) CheckBtnDown(touch.position);
    } else if (touch.phase == TouchPhase::Ended) {
        // A touch that began on the interface stays an interface touch, even if the finger lifts
        // over a building.
        if (!touchOnInterface_) ProcessBtnUp(touch.position);
        touchOnInterface_ = false;
    }
}

void ModelButtonControl::CheckBtnDown(Vector2 screen) {
    tempButton = RayCast(screen);
    if (tempButton != nullptr) tempButton->OnDown();
}

void ModelButtonControl::ProcessBtnUp(Vector2 screen) {
    ModelButton* hit = RayCast(screen);
    // The null check matters: a press and a release that both miss the buildings would otherwise
    // match as equal nulls.
    if (hit != nullptr && hit == tempButton) {
        if (_currentBtn != nullptr) _currentBtn->ShowAnim(false);
        _currentBtn = hit;
        hit->OnSelect();
    }
    tempButton = nullptr;
}

ModelButton* ModelButtonControl::RayCast(Vector2 screen) {
    Camera* cam = Camera::main();
    // Cleared before the cast, so a miss leaves no earlier hit behind.
    raycastHit = RaycastHit{};
    if (cam == nullptr) return nullptr;
    ray = cam->ScreenPointToRay({screen.x, screen.y, 0.0f}, Screen::width(), Screen::height());
    if (!Physics::Raycast(ray, raycastHit, kRayLength)) return nullptr;
    // Colliders sit on direct children of a building's model.
    Transform* parent = raycastHit.transform()->parent();
    return parent != nullptr ? parent->gameObject()->GetComponent<ModelButton>() : nullptr;
}

void ModelButtonControl::ShowUpgradeUI() {
    ModelButtonUIControl* overlays = ModelButtonUIControl::Instance();
    for (const Building& row : _btnData) {
        // Only rows of Type 1 are marked here; a button left at the default _canUpgrade of false
        // does not react to touches in upgrade mode.
        if (row.Type != 1) continue;
        const bool can = CheckUpgradeState(row.ID);
        if (ModelButton* button = Button(row.ID)) {
            // The flag must be set before SetMat, which reads it to pick the look.
            button->SetCanUpgrade(can);
            button->SetMat();
        }
        const BuildLv lv = GetUpLv(row.ID);
        if (overlays != nullptr) {
            overlays->SetUpgrade(row.ID, true, can);
            overlays->SetLevel(row.ID, true, lv.NowLv, lv.ToLv);
        }
    }
}

void ModelButtonControl::HideUpgradeUI() {
    ModelButtonUIControl* overlays = ModelButtonUIControl::Instance();
    // Signs and levels go for every row, but _canUpgrade and the material stay as ShowUpgradeUI
    // left them.
    for (const Building& row : _btnData) {
        if (overlays != nullptr) {
            overlays->SetUpgrade(row.ID, false, false);
            overlays->SetLevel(row.ID, false, 0, 0);
        }
    }
    for (auto& [id, button] : _btnList) button->HideUpgrade();
}

}  // namespace naval
