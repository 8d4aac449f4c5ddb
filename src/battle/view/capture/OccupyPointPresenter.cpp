/*
 * Turns capture-point events into minimap icons, role pins, a ring, a label and kill-feed calls.
 * PointPlaced creates a point's entry and has to come before progress, since ProgressChanged
 * ignores an unknown point; captures then swap the icon, and a release or Clear drops the entry.
 * Rings and labels can go on their own, so each reports back through onGone and its pointer is
 * nulled. CapturePointView owns a presenter and installs it as the battle's current view.
 */
#include "battle/view/capture/OccupyPointPresenter.h"

#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/view/capture/OccupyPointProgress.h"
#include "battle/view/capture/OccupyPointSign.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "battle/view/minimap/MiniMapController.h"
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
    // With no transform the point gets only its icon, at the world origin; ring and label need
    // something to attach to.
    if (at == nullptr) return;
    if (shown.ring == nullptr) {
        shown.ring = OccupyPointProgress::Create(at);
        // The callback looks the point up by index instead of holding the entry, so it does
        // nothing once the entry is erased. It also captures this, which is why Let has to unhook
        // it before the presenter goes.
        if (shown.ring != nullptr) shown.ring->onGone = [this, pointIndex] { Forget(pointIndex, true); };
    }
    if (shown.ring != nullptr) {
        shown.ring->MakeEffect = hooks.CreatEffect;
        shown.ring->Init(radius);
    }
    if (shown.sign == nullptr) {
        shown.sign = OccupyPointSign::Create(pointIndex, at);
        if (shown.sign != nullptr) shown.sign->onGone = [this, pointIndex] { Forget(pointIndex, false); };
    }
}

void OccupyPointPresenter::PointCaptured(int32_t pointIndex, WarRoleOwn owner, Transform* at) {
    MiniMapCheckRoleMgr& pins = MiniMapCheckRoleMgr::GetInstance();
    Shown& shown = points_[pointIndex];
    // The old icon has to be removed while its id is still stored; overwriting the id first would
    // leave that icon on the map with nothing here able to delete it.
    pins.SetDeleMiniIconSignlById(shown.icon);
    shown.icon = MiniMapController::MakeId();
    const MiniMapElementIconType type = WarAPI::BSameWithPlaye(owner)
                                            ? MiniMapElementIconType::owner_OccupyPointTower
                                            : MiniMapElementIconType::Enemy_OccupyPointTower;
    pins.AddSignal(shown.icon, PositionOf(at), type, false, false);
}

void OccupyPointPresenter::Forget(int32_t pointIndex, bool ring) {
    const auto it = points_.find(pointIndex);
    if (it == points_.end()) return;
    if (ring)
        it->second.ring = nullptr;
    else
        it->second.sign = nullptr;
}

// The label goes now; the ring goes with the point's object.
void OccupyPointPresenter::Let(Shown& shown) {
    // Unhooked first, because the ring may outlive this presenter and would otherwise call into it
    // when it goes.
    if (shown.ring != nullptr) shown.ring->onGone = nullptr;
    if (shown.sign != nullptr) {
        shown.sign->onGone = nullptr;
        Object::Destroy(shown.sign->gameObject());
    }
    shown = {};
}

void OccupyPointPresenter::PointReleased(int32_t pointIndex) {
    if (const auto it = points_.find(pointIndex); it != points_.end()) {
        Let(it->second);
        points_.erase(it);
    }
    // Keys pair a point with a function, so one point can have several lists; erase returns the
    // next iterator, which keeps the loop valid.
    for (auto it = pins_.begin(); it != pins_.end();)
        it = it->first.first == pointIndex ? pins_.erase(it) : std::next(it);
}

void OccupyPointPresenter::Clear() {
    for (auto& [index, shown] : points_) Let(shown);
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
    // Progress is in percent: 40 reaches the ring as 0.4, while the label takes the raw 40. Either
    // pointer may be null by now.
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
    // Empties the list but keeps its key, so Pins then returns an empty list rather than null.
    it->second.clear();
}

void OccupyPointPresenter::AddRolePin(int32_t pointIndex, int32_t functionIndex, int32_t roleIndex) {
    const int32_t id = MiniMapCheckRoleMgr::GetInstance().AddSignal(roleIndex);
    // A negative id is not kept, and a list comes into being only with its first kept pin.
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

void CapturePointView::Awake() {
    current_ = this;
    IOccupyPointView::Install(&presenter);
}

void CapturePointView::OnDestroy() {
    // Another view may have been installed in the meantime and must stay, so only this component's
    // own presenter is taken out, and that before its points are cleared.
    if (&IOccupyPointView::Current() == &presenter) IOccupyPointView::Install(nullptr);
    presenter.Clear();
    if (current_ == this) current_ = nullptr;
}

}  // namespace naval
