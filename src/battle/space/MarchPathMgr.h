#pragma once

#include "battle/space/ZoneRegistry.h"
#include "math/Vector2d.h"

namespace naval {

class IZoneRole;

class MarchPath {
  public:
    explicit MarchPath(int id) : m_Id(id) {}
    // Points the role to its next lane point.
    void EnterMarchPath(IZoneRole* role);
    void ExitMarchPath(IZoneRole*) {}
    int m_Id;
};

// The lanes of the map.
class MarchPathMgr : public ZoneRegistry<MarchPath, MarchPathMgr> {
  public:
    void AddMarchPath(int id) { Add(id); }
    MarchPath* GetMarchPathById(int id) { return GetById(id); }
    void EnterMarchPathFunc(IZoneRole* role);
    void ExitMarchPathFunc(IZoneRole* role, Vector2d pOldPos);
};

}  // namespace naval
