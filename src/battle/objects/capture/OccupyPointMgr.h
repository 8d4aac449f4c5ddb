#pragma once

// The capture points of the battle: built from "OccupyPoint" for the current
// war level when the battle scene is set up, ticked once per logic step
// (after the combat-time timers, before the vision eyes), each point in table
// order and then the functions of all points. One manager per battle: made at
// the scene's set-up, dropped by the battle's teardown.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/objects/capture/OccupyFunctionMgr.h"
#include "battle/objects/capture/OccupyPointBase.h"
#include "foundation/tables/WarRoleOwn.h"

namespace naval {

class StateHasher;
class Transform;
class WarRole;

class OccupyPointMgr {
  public:
    static OccupyPointMgr& GetInstance();
    static OccupyPointMgr* CurrentInstance();
    // Drops the battle's manager (its points are released first).
    static void Clear();

    OccupyPointMgr() = default;
    ~OccupyPointMgr();
    OccupyPointMgr(const OccupyPointMgr&) = delete;
    OccupyPointMgr& operator=(const OccupyPointMgr&) = delete;

    // The points of the current war level, under `parent` (the battle scene's capture-point root).
    void Init(Transform* parent = nullptr);
    void Logic();
    void Release();

    // A new point of that table type; none for another type.
    static std::unique_ptr<OccupyPointBase> GetOccupyPoint(int32_t type);
    // The points `own` holds, in table order.
    std::vector<OccupyPointBase*> GetOccupyPointByOwn(WarRoleOwn own) const;
    OccupyPointBase* GetPointByIndex(int32_t index) const;
    const std::vector<std::pair<int32_t, std::unique_ptr<OccupyPointBase>>>& Points() const {
        return m_OccupyPointDic;
    }
    // Whether the role stands in a point of its own camp that lets it change ship now.
    bool BInOccupyPointAndCanChangeShip(const WarRole& role) const;

    bool IsStartUp() const { return bStartUp; }
    bool bStartUp = true;

    OccupyFunctionMgr& Functions() { return functions_; }
    const OccupyFunctionMgr& Functions() const { return functions_; }

    void Hash(StateHasher& h) const;

  private:
    std::vector<std::pair<int32_t, std::unique_ptr<OccupyPointBase>>> m_OccupyPointDic;
    OccupyFunctionMgr functions_;
};

}  // namespace naval
