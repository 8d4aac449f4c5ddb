#pragma once

#include "battle/space/ZoneRegistry.h"
#include "math/Vector2d.h"

namespace naval {

class IZoneRole;

class TransferPoint {
  public:
    explicit TransferPoint(int id) : m_Id(id) {}
    void EnterTransferPoint(IZoneRole* role);
    void ExitTransferPoint(IZoneRole* role);
    int m_Id;
};

// The transfer points of the map; entering and leaving one is logged.
class TransferPointMgr : public ZoneRegistry<TransferPoint, TransferPointMgr> {
  public:
    void AddTransferPoint(int id) { Add(id); }
    TransferPoint* GetTransferPointById(int id) { return GetById(id); }
    void EnterTransferPointFunc(IZoneRole* role);
    void ExitTransferPointFunc(IZoneRole* role, Vector2d pOldPos);
};

}  // namespace naval
