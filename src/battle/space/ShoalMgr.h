#pragma once

#include "battle/space/ZoneRegistry.h"
#include "math/Vector2d.h"

namespace naval {

class IZoneRole;

class Shoal {
  public:
    explicit Shoal(int id) : m_Id(id) {}
    void EnterShoal(IZoneRole* role);
    void ExitShoal(IZoneRole* role);
    int m_Id;
};

// The shoals of the map; entering and leaving one is logged.
class ShoalMgr : public ZoneRegistry<Shoal, ShoalMgr> {
  public:
    void AddShoal(int id) { Add(id); }
    Shoal* GetShoalById(int id) { return GetById(id); }
    void EnterShoalFunc(IZoneRole* role);
    void ExitShoalFunc(IZoneRole* role, Vector2d pOldPos);
};

}  // namespace naval
