#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include "math/Vector3d.h"

namespace naval {

// Row of "Formation": offsets of up to eight units of a group from their spawn point.
class FormationTableItem : public TableRow<FormationTableItem, int> {
  public:
    static constexpr std::string_view kTable = "Formation";

    int Formation_Index = 0;
    std::string Formation_Dis;
    std::string Formation_Pos1;
    std::string Formation_Pos2;
    std::string Formation_Pos3;
    std::string Formation_Pos4;
    std::string Formation_Pos5;
    std::string Formation_Pos6;
    std::string Formation_Pos7;
    std::string Formation_Pos8;

    int RowKey() const { return Formation_Index; }
    static const TableColumns<FormationTableItem>& Columns();

    // Offset of unit `index` (1 to 8) of a group: the first three of more than
    // two float parts, each converted to fixed point; otherwise zero.
    Vector3d GetPos(int index) const;
};

class FormationTableMgr : public TableManager<FormationTableItem, FormationTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
