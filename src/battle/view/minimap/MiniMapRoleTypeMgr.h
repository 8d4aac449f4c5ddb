#pragma once

// Which role each minimap element stands for, and the icon type that follows
// from the role's unit and camp. Roles are kept as registry indices and
// looked up each time. Made on first use in a battle, dropped by its teardown.

#include <cstdint>
#include <map>
#include <string>

#include "battle/view/minimap/MiniMapTypes.h"
#include "foundation/tables/WarRoleOwn.h"

namespace naval {

class WarRole;

class MiniMapRoleTypeMgr {
  public:
    static MiniMapRoleTypeMgr& GetInstance();
    static MiniMapRoleTypeMgr* CurrentInstance();
    // Empties both maps and drops the instance.
    static void Clear();

    // Add only when the id has no entry yet.
    void Add(int32_t id, int32_t unitId);
    void AddRole(int32_t id, const WarRole* role);
    // isSame: the role is in the local player's camp.
    MiniMapElementIconType GetIconTyoe(int32_t id, bool isSame) const;
    int32_t GetRoleSubType(int32_t id) const;
    int32_t GetRoleOtherType(int32_t id) const;
    WarRoleOwn GetRoleOwn(int32_t id) const;
    int32_t GetRoleIndex(int32_t id) const;
    std::string GetRoleIconImagName(int32_t id) const;
    // After a ship change: the new unit, and the open minimap rebuilds the icon.
    void ChangeRoleId(int32_t id, int32_t unitId);

    std::map<int32_t, int32_t> m_RoleTypDic;
    std::map<int32_t, int32_t> m_RoleDic;

  private:
    const WarRole* RoleOf(int32_t id) const;
};

}  // namespace naval
