/*
 * Keeps regions by id, each with an owner and a duplicate-free list of indices; the three event
 * handlers only look a region up and discard the result.
 */
#include "battle/space/RegionMgr.h"

#include <algorithm>

#include "battle/space/IZoneRole.h"
#include "battle/space/MapInfoMgr.h"

namespace naval {

void Region::Revive(int index) {
    if (!BInRegion(index)) m_EnterList.push_back(index);
}

bool Region::BInRegion(int index) const {
    return std::find(m_EnterList.begin(), m_EnterList.end(), index) != m_EnterList.end();
}

void RegionMgr::AddRegion(int id, WarRoleOwn own) {
    // The first owner stays: adding 2 as blue and then as red leaves it blue.
    if (GetById(id) != nullptr) return;
    Add(id);
    GetById(id)->m_Own = own;
}

Region* RegionMgr::GetRegionByOwn(WarRoleOwn own) const {
    for (const auto& [id, region] : Zones())
        if (region->m_Own == own) return region.get();
    return nullptr;
}

// Regions raise no events of their own; the look-ups stay for the handlers' shape.
void RegionMgr::EnterRegionFunc(IZoneRole* role) {
    if (role != nullptr) (void)GetRegionById(MapInfoMgr::GetInstance().GetRegionID(role->GetPoint2d()));
}

void RegionMgr::InnerRegionFunc(IZoneRole* role) {
    EnterRegionFunc(role);
}

void RegionMgr::ExitRegionFunc(IZoneRole* role, Vector2d pOldPos) {
    // Uses the old point, since on an exit the role may already stand outside the region.
    if (role != nullptr) (void)GetRegionById(MapInfoMgr::GetInstance().GetRegionID(pOldPos));
}

}  // namespace naval
