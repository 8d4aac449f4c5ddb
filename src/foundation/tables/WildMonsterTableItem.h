#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <vector>

#include "platform/engine/Vector3.h"

namespace naval {

// Row of "WildMonster": a spot of wild monsters.
class WildMonsterTableItem : public TableRow<WildMonsterTableItem, int> {
  public:
    static constexpr std::string_view kTable = "WildMonster";

    int Monster_Index = 0;
    int Monster_MapID = 0;
    int Monster_Type = 0;
    int Monster_AreaID = 0;
    std::string Monster_Pos;
    std::string Monster_Rotation;
    std::string Monster_RoleID;

    int RowKey() const { return Monster_Index; }
    static const TableColumns<WildMonsterTableItem>& Columns();

    // Exactly three floats, otherwise zero.
    Vector3 Pos() const;
    Vector3 Rotation() const;
    std::vector<int> RoleIds() const;
    // Whether the unit may stand on the spot: one whole entry of
    // `Monster_RoleID` equals the id (100 does not match "1001|2002").
    bool HoldsRole(int unitId) const;
};

class WildMonsterTableMgr : public TableManager<WildMonsterTableItem, WildMonsterTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
