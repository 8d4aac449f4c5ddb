/*
 * Maps the capture-point table's columns to row members and parses the two cells that hold more
 * than one value. Both accessors parse the stored text on request and pass along a CellPlace made
 * of table, row and column name, which identifies the cell being read.
 */
#include "foundation/tables/OccupyPointTableItem.h"

#include "foundation/tables/CellSyntax.h"

namespace naval {

const TableColumns<OccupyPointTableItem>& OccupyPointTableItem::Columns() {
    static const TableColumns<OccupyPointTableItem> columns = {
        {"OccupyPoint_Index", &OccupyPointTableItem::OccupyPoint_Index},
        {"OccupyPoint_SceneID", &OccupyPointTableItem::OccupyPoint_SceneID},
        {"OccupyPoint_Position", &OccupyPointTableItem::OccupyPoint_Position},
        {"OccupyPoint_Radius", &OccupyPointTableItem::OccupyPoint_Radius},
        {"OccupyPoint_SignID", &OccupyPointTableItem::OccupyPoint_SignID},
        {"OccupyPoint_Type", &OccupyPointTableItem::OccupyPoint_Type},
        {"OccupyPoint_NeedTime", &OccupyPointTableItem::OccupyPoint_NeedTime},
        {"OccupyPoint_FunctionIDs", &OccupyPointTableItem::OccupyPoint_FunctionIDs},
    };
    return columns;
}

// The 3 is the number of parts asked for, one for each axis. The column name in the place must
// match the member being read.
Vector3d OccupyPointTableItem::Position() const {
    return CellSyntax::FixedVector(OccupyPoint_Position, 3, CellPlace(kTable, *this, "OccupyPoint_Position"));
}
std::vector<int> OccupyPointTableItem::FunctionIds() const {
    return CellSyntax::IdList(OccupyPoint_FunctionIDs, CellPlace(kTable, *this, "OccupyPoint_FunctionIDs"));
}

}  // namespace naval
