#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"
#include "math/FInt.h"

#include <vector>

#include "math/Vector3d.h"

namespace naval {

// Row of "OccupyPoint": a capture point of a war level.
class OccupyPointTableItem : public TableRow<OccupyPointTableItem, int> {
  public:
    static constexpr std::string_view kTable = "OccupyPoint";

    int OccupyPoint_Index = 0;
    int OccupyPoint_SceneID = 0;
    std::string OccupyPoint_Position;
    FInt OccupyPoint_Radius;
    int OccupyPoint_SignID = 0;
    int OccupyPoint_Type = 0;
    int OccupyPoint_NeedTime = 0;
    std::string OccupyPoint_FunctionIDs;

    int RowKey() const { return OccupyPoint_Index; }
    static const TableColumns<OccupyPointTableItem>& Columns();

    // `OccupyPoint_Position`: three floats each converted to fixed point.
    Vector3d Position() const;
    // A part that is no integer reads as -1, which readers skip.
    std::vector<int> FunctionIds() const;
};

class OccupyPointTableMgr : public TableManager<OccupyPointTableItem, OccupyPointTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
