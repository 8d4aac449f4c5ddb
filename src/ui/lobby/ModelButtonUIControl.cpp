/*
 * Keeps one overlay per building id and passes the lobby's calls on to it. InitBuildInfo must come
 * first for a building: it creates the overlay from the template, or wakes the existing one, and
 * enters it in _uiList. SetUpgrade and SetLevel then find it there by id and do nothing for an id
 * that has no overlay.
 */
#include "ui/lobby/ModelButtonUIControl.h"

#include "foundation/assets/AssetBundleUpdate.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "ui/lobby/ModelButtonUI.h"

namespace naval {

ModelButtonUIControl::~ModelButtonUIControl() {
    if (msInstance == this) msInstance = nullptr;
}

// The first control to wake becomes the instance; a second one does not displace it.
void ModelButtonUIControl::Awake() {
    if (msInstance == nullptr) msInstance = this;
}

// Clears the shared pointer only if it is this object's own, so the end of a second control leaves
// the first one reachable.
void ModelButtonUIControl::OnDestroy() {
    if (msInstance == this) msInstance = nullptr;
    Component::OnDestroy();
}

// Looks up with find rather than the index operator, which would add a null entry for an unknown
// id, and ChangeUIState would then dereference it.
ModelButtonUI* ModelButtonUIControl::Overlay(int buildId) const {
    auto it = _uiList.find(buildId);
    return it == _uiList.end() ? nullptr : it->second;
}

void ModelButtonUIControl::InitBuildInfo(GameObject* anchor, const Building& row) {
    ModelButtonUI* ui = Overlay(row.ID);
    if (ui != nullptr) {
        // ChangeUIState(false) may have switched the overlay off, so a reused one is switched on
        // again before it gets its new anchor and row.
        ui->gameObject()->SetActive(true);
    } else {
        const auto* prefab = AssetBundleUpdate::GetAsset<GameObject>(kOverlayTemplate);
        if (prefab == nullptr) return;
        GameObject* go = Template::Instantiate(prefab, transform(), false);
        if (go == nullptr) return;
        go->transform()->SetLocalPosition(Vector3::zero());
        go->transform()->SetLocalEulerAngles(Vector3::zero());
        go->transform()->SetLocalScale(Vector3::one());
        ui = go->GetComponent<ModelButtonUI>();
        if (ui == nullptr) ui = go->AddComponent<ModelButtonUI>();
        // Entered only once the component is there, so an early return above leaves no entry and
        // the next call for this id tries again.
        _uiList[row.ID] = ui;
    }
    ui->SetTarget(anchor, row);
    ui->SetNameIcon(true);
}

void ModelButtonUIControl::SetUpgrade(int buildId, bool show, bool canUpgrade) {
    if (ModelButtonUI* ui = Overlay(buildId)) ui->ChangeUpgradeState(show, canUpgrade);
}

void ModelButtonUIControl::SetLevel(int buildId, bool show, int nowLv, int toLv) {
    if (ModelButtonUI* ui = Overlay(buildId)) ui->ChangeLevelState(show, nowLv, toLv);
}

// Switches whole overlay objects, not their parts. An overlay that InitBuildInfo creates or reuses
// after a hide is not held back by it.
void ModelButtonUIControl::ChangeUIState(bool show) {
    for (auto& [id, ui] : _uiList) ui->gameObject()->SetActive(show);
}

void ModelButtonUIControl::RegisterType() {
    ComponentRegistry::Instance().Register<ModelButtonUIControl>("ModelButtonUIControl");
}

}  // namespace naval
