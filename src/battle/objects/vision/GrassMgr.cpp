/*
 * Owns the grass patches by grid id and turns enter and exit events into calls on the patch
 * concerned. A callback resolves the zone role to its battle role, maps a point to a grid id and
 * looks up the patch; a miss at any of these stages ends it without effect.
 */
#include "battle/objects/vision/GrassMgr.h"

#include <string>

#include "battle/common/StateHasher.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/IZoneRole.h"
#include "battle/space/MapInfoMgr.h"
#include "platform/engine/Debug.h"
#include "platform/engine/LogLine.h"

namespace naval {

namespace {
std::unique_ptr<GrassMgr>& Slot() {
    static std::unique_ptr<GrassMgr> instance;
    return instance;
}

WarRole* RoleOf(IZoneRole* zone) {
    // Asks for the current registry only, so an event that comes without one yields null instead
    // of making a registry.
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    return zone != nullptr && registry != nullptr ? registry->GetWarRole(zone->GetRoleIndex()) : nullptr;
}
}  // namespace

GrassMgr& GrassMgr::GetInstance() {
    if (!Slot()) Slot() = std::make_unique<GrassMgr>();
    return *Slot();
}

GrassMgr* GrassMgr::CurrentInstance() {
    return Slot().get();
}

void GrassMgr::Clear() {
    Slot().reset();
}

void GrassMgr::AddGrass(int32_t Id) {
    if (m_GrassDic.count(Id) == 0) m_GrassDic.emplace(Id, std::make_unique<Grass>(Id));
}

Grass* GrassMgr::GetGrassById(int32_t id) const {
    const auto it = m_GrassDic.find(id);
    return it != m_GrassDic.end() ? it->second.get() : nullptr;
}

void GrassMgr::EnterGrassFunc(IZoneRole* zone) {
    WarRole* role = RoleOf(zone);
    if (role == nullptr) return;
    const int id = MapInfoMgr::GetInstance().GetGridID(role->GetPoint2d());
    Grass* grass = id < 0 ? nullptr : GetGrassById(id);
    if (grass == nullptr) return;
    Debug::Log(LogLine() << "进入草丛，草丛编号：" << id);
    grass->EnterGrass(role);
}

void GrassMgr::ExitGrassFunc(IZoneRole* zone, Vector2d oldPos) {
    WarRole* role = RoleOf(zone);
    if (role == nullptr) return;
    // The role's own point may already lie off the grass or in another patch; the old point still
    // names the one it left.
    const int id = MapInfoMgr::GetInstance().GetGridID(oldPos);
    Grass* grass = id < 0 ? nullptr : GetGrassById(id);
    if (grass == nullptr) return;
    Debug::Log(LogLine() << "出草丛，草丛编号：" << id);
    grass->ExitGrass(role);
}

void GrassMgr::Release() {
    // Pointers handed out by GetGrassById end here, since clearing the map destroys the patches.
    for (const auto& [id, g] : m_GrassDic) g->Release();
    m_GrassDic.clear();
}

void GrassMgr::HashCurrent(StateHasher& h) {
    h.Scope("grass");
    if (const GrassMgr* mgr = CurrentInstance()) {
        mgr->Hash(h);
        return;
    }
    // Hashes a temporary empty manager, so that taking a hash never fills the slot.
    GrassMgr().Hash(h);
}

void GrassMgr::Hash(StateHasher& h) const {
    h.Label("m_GrassDic");
    h.Add(static_cast<uint64_t>(m_GrassDic.size()));
    for (const auto& [id, g] : m_GrassDic) g->Hash(h);
}

}  // namespace naval
