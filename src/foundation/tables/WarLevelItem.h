#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <utility>
#include <vector>

#include "foundation/tables/WarRoleOwn.h"
#include "platform/engine/Vector3.h"

namespace naval {

// Row of "Warlevel": a war level: battle mode with its scene and map.
class WarLevelItem : public TableRow<WarLevelItem, int> {
  public:
    static constexpr std::string_view kTable = "Warlevel";

    int WarLevel_ID = 0;
    std::string WarLevel_SceneName;
    std::string WarLevel_MapName;
    std::string WarLevel_TerrainSize;
    std::string WarLevel_TerrainScale;
    std::string WarLevel_AdvanceInfo;
    std::string WarLevel_RedPos;
    std::string WarLevel_BluePos;

    int RowKey() const { return WarLevel_ID; }
    static const TableColumns<WarLevelItem>& Columns();

    // Camera position at game over when `own` has lost: the blue or red
    // position, (1, 1, 1) unless the text holds exactly three floats; (1, 1, 1)
    // for any other camp.
    Vector3 GetGameOverPos(WarRoleOwn own) const;
    // "1001[3]|1002[2]": unit id and count per entry; malformed entries are
    // reported and skipped.
    std::vector<std::pair<int, int>> AdvanceList() const;
    // Minimap terrain size (w * sx, 1, h * sz) from "w_h" and "sx:sz";
    // (257, 1, 160) when a cell is empty or malformed (reported).
    Vector3 MinimapTerrainSize() const;
};

class WarLevelMgr : public TableManager<WarLevelItem, WarLevelMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
