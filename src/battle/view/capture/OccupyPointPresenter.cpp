#include "battle/view/capture/OccupyPointPresenter.h"

#include "battle/loop/FramePhases.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/view/capture/OccupyPointProgress.h"
#include "battle/view/capture/OccupyPointSign.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "battle/view/minimap/MiniMapController.h"
#include "battle/view/minimap/MiniMapRoleTypeMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace naval {

namespace {

Vector3 PositionOf(Transform* at) {
    return at != nullptr ? at->position() : Vector3::zero();
}

}  // namespace

void OccupyPointPresenter::PointPlaced(int32_t pointIndex, Transform* at, FInt radius) {
    Shown& shown = points_[pointIndex];
    shown.icon = MiniMapController::MakeId();
    MiniMapCheckRoleMgr::GetInstance().AddSignal(
        shown.icon, PositionOf(at), MiniMapElementIconType::Neutral_OccupyPointTower, false, false);
    if (at == nullptr) return;
    if (shown.ring == nullptr) shown.ring = OccupyPointProgress::Create(at);
    if (shown.ring != nullptr) {
        shown.ring->MakeEffect = hooks.CreatEffect;
        shown.ring->Init(radius);
    }
    if (shown.sign == nullptr) shown.sign = OccupyPointSign::Create(pointIndex);
}

void OccupyPointPresenter::PointCaptured(int32_t pointIndex, WarRoleOwn owner, Transform* at) {
    MiniMapCheckRoleMgr& pins = MiniMapCheckRoleMgr::GetInstance();
    Shown& shown = points_[pointIndex];
    pins.SetDeleMiniIconSignlById(shown.icon);
    shown.icon = MiniMapController::MakeId();
    const MiniMapElementIconType type = WarAPI::BSameWithPlaye(owner)
                                            ? MiniMapElementIconType::owner_OccupyPointTower
                                            : MiniMapElementIconType::Enemy_OccupyPointTower;
    pins.AddSignal(shown.icon, PositionOf(at), type, false, false);
}

void OccupyPointPresenter::PointReleased(int32_t pointIndex) {
    if (const auto it = points_.find(pointIndex); it != points_.end()) {
        // The ring went with the point's object; the label lives in the interface.
        if (it->second.sign != nullptr) Object::Destroy(it->second.sign->gameObject());
        points_.erase(it);
    }
    for (auto it = pins_.begin(); it != pins_.end();)
        it = it->first.first == pointIndex ? pins_.erase(it) : std::next(it);
}

void OccupyPointPresenter::Clear() {
    points_.clear();
    pins_.clear();
}

void OccupyPointPresenter::CreatEffect(Transform* parent, int32_t effectId) {
    if (hooks.CreatEffect) hooks.CreatEffect(parent, effectId);
}

void OccupyPointPresenter::ProgressChanged(int32_t pointIndex, WarRoleOwn owner, ProgressDirection dir,
                                           int32_t progress) {
    const auto it = points_.find(pointIndex);
    if (it == points_.end()) return;
    if (it->second.ring != nullptr)
        it->second.ring->SetProgress(owner, dir, static_cast<float>(progress) / 100.0f);
    if (it->second.sign != nullptr) it->second.sign->SetSign(progress, dir);
}

void OccupyPointPresenter::TowerKilled(WarRole* killer, WarRole* dead, bool wasNeutral) {
    if (killer == nullptr) return;
    // A neutral point's tower taken by the other camp is no news on this client.
    if (!wasNeutral || WarAPI::BSameWithPlaye(killer->m_Own)) {
        if (hooks.Kill_TipSignal) hooks.Kill_TipSignal(killer, dead);
    }
}

void OccupyPointPresenter::ClearRolePins(int32_t pointIndex, int32_t functionIndex) {
    const auto it = pins_.find({pointIndex, functionIndex});
    if (it == pins_.end()) return;
    MiniMapCheckRoleMgr& pins = MiniMapCheckRoleMgr::GetInstance();
    for (const int32_t id : it->second) pins.SetDeleMiniIconSignlById(id);
    it->second.clear();
}

void OccupyPointPresenter::AddRolePin(int32_t pointIndex, int32_t functionIndex, int32_t roleIndex) {
    const int32_t id = MiniMapCheckRoleMgr::GetInstance().AddSignal(roleIndex);
    if (id >= 0) pins_[{pointIndex, functionIndex}].push_back(id);
}

int32_t OccupyPointPresenter::IconId(int32_t pointIndex) const {
    const auto it = points_.find(pointIndex);
    return it == points_.end() ? kNoMiniMapElement : it->second.icon;
}

const std::vector<int32_t>* OccupyPointPresenter::Pins(int32_t pointIndex, int32_t functionIndex) const {
    const auto it = pins_.find({pointIndex, functionIndex});
    return it == pins_.end() ? nullptr : &it->second;
}

OccupyPointProgress* OccupyPointPresenter::Ring(int32_t pointIndex) const {
    const auto it = points_.find(pointIndex);
    return it == points_.end() ? nullptr : it->second.ring;
}

OccupyPointSign* OccupyPointPresenter::Sign(int32_t pointIndex) const {
    const auto it = points_.find(pointIndex);
    return it == points_.end() ? nullptr : it->second.sign;
}

void InstallCapturePresenter(FramePhases& phases, OccupyPointPresenter& presenter) {
    IOccupyPointView::Install(&presenter);
    phases.Install(TeardownStep::MiniMapCheckRoleMgr_Clear, [] { MiniMapCheckRoleMgr::Clear(); });
    phases.Install(TeardownStep::MiniMapRoleTypeMgr_Clear, [&presenter] {
        MiniMapRoleTypeMgr::Clear();
        presenter.Clear();
        if (&IOccupyPointView::Current() == &presenter) IOccupyPointView::Install(nullptr);
    });
}

}  // namespace naval
