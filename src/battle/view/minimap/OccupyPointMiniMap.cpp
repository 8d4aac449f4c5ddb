/*
 * Turns capture point events into minimap signals and remembers the id of each signal, so that a
 * later event can take it back. One map holds a single icon id per point, and the other a list of
 * role pin ids per pair of point and function. Icon ids are made here, while role pin ids come
 * back from MiniMapCheckRoleMgr. Effects, progress and kill news use no ids and pass straight to
 * the hooks. InstallMiniMap makes the object the current capture point view and ties its removal
 * to the battle's teardown.
 */
#include "battle/view/minimap/OccupyPointMiniMap.h"

#include "battle/loop/FramePhases.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "battle/view/minimap/MiniMapController.h"
#include "battle/view/minimap/MiniMapRoleTypeMgr.h"
#include "platform/engine/Transform.h"

namespace naval {

namespace {

// Without a transform the icon is placed at the world origin instead of being skipped.
Vector3 PositionOf(Transform* at) {
    return at != nullptr ? at->position() : Vector3::zero();
}

}  // namespace

void OccupyPointMiniMap::PointPlaced(int32_t pointIndex, Transform* at) {
    const int32_t id = MiniMapController::MakeId();
    icons_[pointIndex] = id;
    MiniMapCheckRoleMgr::GetInstance().AddSignal(
        id, PositionOf(at), MiniMapElementIconType::Neutral_OccupyPointTower, false, false);
}

void OccupyPointMiniMap::PointCaptured(int32_t pointIndex, WarRoleOwn owner, Transform* at) {
    MiniMapCheckRoleMgr& pins = MiniMapCheckRoleMgr::GetInstance();
    // The old id must be withdrawn before the map entry is overwritten below, because this entry
    // is where the id is looked up. A point with no entry simply gets its first icon.
    if (const auto it = icons_.find(pointIndex); it != icons_.end())
        pins.SetDeleMiniIconSignlById(it->second);
    const int32_t id = MiniMapController::MakeId();
    icons_[pointIndex] = id;
    const MiniMapElementIconType type = WarAPI::BSameWithPlaye(owner)
                                            ? MiniMapElementIconType::owner_OccupyPointTower
                                            : MiniMapElementIconType::Enemy_OccupyPointTower;
    pins.AddSignal(id, PositionOf(at), type, false, false);
}

void OccupyPointMiniMap::PointReleased(int32_t pointIndex) {
    icons_.erase(pointIndex);
    for (auto it = pins_.begin(); it != pins_.end();)
        it = it->first.first == pointIndex ? pins_.erase(it) : std::next(it);
}

void OccupyPointMiniMap::CreatEffect(Transform* parent, int32_t effectId) {
    // Calling an empty std::function throws, so an unbound hook is tested for and the event
    // dropped.
    if (hooks.CreatEffect) hooks.CreatEffect(parent, effectId);
}

void OccupyPointMiniMap::ProgressChanged(int32_t pointIndex, WarRoleOwn owner, ProgressDirection dir,
                                         int32_t progress) {
    if (hooks.Progress) hooks.Progress(pointIndex, owner, dir, progress);
}

void OccupyPointMiniMap::TowerKilled(WarRole* killer, WarRole* dead, bool wasNeutral) {
    if (killer == nullptr) return;
    // A neutral point's tower taken by the other camp is no news on this client.
    if (!wasNeutral || WarAPI::BSameWithPlaye(killer->m_Own)) {
        if (hooks.Kill_TipSignal) hooks.Kill_TipSignal(killer, dead);
    }
}

void OccupyPointMiniMap::ClearRolePins(int32_t pointIndex, int32_t functionIndex) {
    const auto it = pins_.find({pointIndex, functionIndex});
    if (it == pins_.end()) return;
    MiniMapCheckRoleMgr& pins = MiniMapCheckRoleMgr::GetInstance();
    for (const int32_t id : it->second) pins.SetDeleMiniIconSignlById(id);
    // The key stays with an empty list, so Pins then returns an empty vector, and null only for a
    // pair that has no entry.
    it->second.clear();
}

void OccupyPointMiniMap::AddRolePin(int32_t pointIndex, int32_t functionIndex, int32_t roleIndex) {
    const int32_t id = MiniMapCheckRoleMgr::GetInstance().AddSignal(roleIndex);
    // A negative id means no pin to remember, and no list is created for it.
    if (id >= 0) pins_[{pointIndex, functionIndex}].push_back(id);
}

int32_t OccupyPointMiniMap::IconId(int32_t pointIndex) const {
    const auto it = icons_.find(pointIndex);
    return it == icons_.end() ? kNoMiniMapElement : it->second;
}

const std::vector<int32_t>* OccupyPointMiniMap::Pins(int32_t pointIndex, int32_t functionIndex) const {
    const auto it = pins_.find({pointIndex, functionIndex});
    return it == pins_.end() ? nullptr : &it->second;
}

void InstallMiniMap(FramePhases& phases, OccupyPointMiniMap& capture) {
    IOccupyPointView::Install(&capture);
    phases.Install(TeardownStep::MiniMapCheckRoleMgr_Clear, [] { MiniMapCheckRoleMgr::Clear(); });
    phases.Install(TeardownStep::MiniMapRoleTypeMgr_Clear, [&capture] {
        MiniMapRoleTypeMgr::Clear();
        // Another view may have been installed since, and it must stay. The lambda holds capture
        // by reference, so capture has to outlive the teardown steps.
        if (&IOccupyPointView::Current() == &capture) IOccupyPointView::Install(nullptr);
    });
}

}  // namespace naval
