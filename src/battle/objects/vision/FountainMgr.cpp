/*
 * Turns a zone callback into a change on one fountain: the zone gives a role, a map point gives a
 * grid id and the id gives the fountain, with a silent stop when one of these is missing.
 * Fountains are held by id in m_FountainDic, while order_ keeps the order of adding; AddFountain
 * and Release change both together.
 */
#include "battle/objects/vision/FountainMgr.h"

#include "battle/common/StateHasher.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/IZoneRole.h"
#include "battle/space/MapInfoMgr.h"

namespace naval {

namespace {
std::unique_ptr<FountainMgr>& Slot() {
    static std::unique_ptr<FountainMgr> instance;
    return instance;
}

// Null when there is no zone or no role registry; the callbacks below then return without touching
// a fountain.
WarRole* RoleOf(IZoneRole* zone) {
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    return zone != nullptr && registry != nullptr ? registry->GetWarRole(zone->GetRoleIndex()) : nullptr;
}
}  // namespace

FountainMgr& FountainMgr::GetInstance() {
    if (!Slot()) Slot() = std::make_unique<FountainMgr>();
    return *Slot();
}

FountainMgr* FountainMgr::CurrentInstance() {
    return Slot().get();
}

void FountainMgr::Clear() {
    Slot().reset();
}

void FountainMgr::AddFountain(int32_t Id, WarRoleOwn own) {
    if (m_FountainDic.count(Id) != 0) return;
    m_FountainDic.emplace(Id, std::make_unique<Fountain>(Id, own));
    order_.push_back(Id);
}

Fountain* FountainMgr::GetFountainById(int32_t id) const {
    const auto it = m_FountainDic.find(id);
    return it != m_FountainDic.end() ? it->second.get() : nullptr;
}

// The first fountain added for a camp wins: with 5 and then 6 both red, the answer for red is 5.
Fountain* FountainMgr::GetFountainByOwn(WarRoleOwn own) const {
    for (const int32_t id : order_) {
        Fountain* f = GetFountainById(id);
        if (f != nullptr && f->m_Own == own) return f;
    }
    return nullptr;
}

Fountain* FountainMgr::Under(IZoneRole* role, Vector2d point) const {
    if (role == nullptr) return nullptr;
    const int id = MapInfoMgr::GetInstance().GetGridID(point);
    // A negative id finds nothing, and neither does an id that was not added as a fountain.
    return id < 0 ? nullptr : GetFountainById(id);
}

void FountainMgr::EnterFountainFunc(IZoneRole* zone) {
    WarRole* role = RoleOf(zone);
    if (role == nullptr) return;
    if (Fountain* f = Under(zone, role->GetPoint2d())) f->EnterFountain(role);
}

void FountainMgr::InnerFountainFunc(IZoneRole* zone) {
    WarRole* role = RoleOf(zone);
    if (role == nullptr) return;
    if (Fountain* f = Under(zone, role->GetPoint2d())) f->InnerFountain(role);
}

void FountainMgr::ExitFountainFunc(IZoneRole* zone, Vector2d oldPos) {
    WarRole* role = RoleOf(zone);
    if (role == nullptr) return;
    // The role has already moved, so its present point may lie outside; the old position still
    // names the fountain it leaves.
    if (Fountain* f = Under(zone, oldPos)) f->ExitFountain(role);
}

bool FountainMgr::BWarRoleInFountain(int32_t index, WarRoleOwn own) {
    // Asking must not create a manager, hence CurrentInstance. Without one, or without a fountain
    // of that camp, the answer is false.
    const FountainMgr* mgr = CurrentInstance();
    const Fountain* fountain = mgr != nullptr ? mgr->GetFountainByOwn(own) : nullptr;
    return fountain != nullptr && fountain->BInFountain(index);
}

void FountainMgr::Release() {
    for (const auto& [id, f] : m_FountainDic) f->Release();
    m_FountainDic.clear();
    order_.clear();
}

void FountainMgr::HashCurrent(StateHasher& h) {
    h.Scope("fountains");
    if (const FountainMgr* mgr = CurrentInstance()) {
        mgr->Hash(h);
        return;
    }
    FountainMgr().Hash(h);
}

void FountainMgr::Hash(StateHasher& h) const {
    h.Label("m_FountainDic");
    h.Add(static_cast<uint64_t>(m_FountainDic.size()));
    // at() throws for an id that has no fountain, so order_ must not hold one that m_FountainDic
    // lacks.
    for (const int32_t id : order_) m_FountainDic.at(id)->Hash(h);
}

}  // namespace naval
