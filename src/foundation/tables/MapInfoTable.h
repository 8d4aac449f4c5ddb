#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include "platform/engine/Vector3.h"

namespace naval {

// Row of "Scenes/MapInfoTable": one grid cell of a battle map.
class MapInfoTable : public TableRow<MapInfoTable, int> {
  public:
    static constexpr std::string_view kTable = "Scenes/MapInfoTable";

    int MapInfoTable_Index = 0;
    std::string MapInfoTable_MapName;
    std::string MapInfoTable_GridIndex;
    int MapInfoTable_GridType = 0;
    float MapInfoTable_GridY = 0.0f;
    std::string MapInfoTable_GridPos;
    std::string MapInfoTable_GridSize;
    std::string MapInfoTable_GridColor;
    int MapInfoTable_GridID = 0;
    int MapInfoTable_TargetID = 0;
    std::string MapInfoTable_MarchPathID;
    int MapInfoTable_TowerID = 0;
    int MapInfoTable_Own = 0;
    int MapInfoTable_RegionID = 0;
    int MapInfoTable_RegioOwn = 0;

    int RowKey() const { return MapInfoTable_Index; }
    static const TableColumns<MapInfoTable>& Columns();

    // `MapInfoTable_GridIndex` "x-z"; false (reported) when malformed.
    bool GridIndex(int& x, int& z) const;
    // `MapInfoTable_GridPos` "(x, y, z)"; false (reported) when malformed.
    bool GridPos(Vector3& out) const;
    // `MapInfoTable_GridSize` "(w, h)"; false (reported) when malformed.
    bool GridSize(float& w, float& h) const;
};

class MapInfoTableMgr : public TableManager<MapInfoTable, MapInfoTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
