#pragma once

#include <vector>

#include "battle/space/ZoneRegistry.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/Vector2d.h"

namespace naval {

class IZoneRole;

class Region {
  public:
    explicit Region(int id) : m_Id(id) {}
    void Revive(int index);
    bool BInRegion(int index) const;
    void Release() { m_EnterList.clear(); }
    int m_Id;
    WarRoleOwn m_Own = WarRoleOwn::Neutral;
    std::vector<int> m_EnterList;
};

// Regions by id. Nothing fills it during a battle: whether a point lies in a
// region is answered by the map grid.
class RegionMgr : public ZoneRegistry<Region, RegionMgr> {
  public:
    void AddRegion(int id, WarRoleOwn own);
    Region* GetRegionById(int id) { return GetById(id); }
    // The first region in id order with that owner, or null.
    Region* GetRegionByOwn(WarRoleOwn own) const;
    void EnterRegionFunc(IZoneRole* role);
    void InnerRegionFunc(IZoneRole* role);
    void ExitRegionFunc(IZoneRole* role, Vector2d pOldPos);
};

}  // namespace naval
