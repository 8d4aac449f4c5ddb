/*
 * Declares a row of plain integers and strings keyed by TB_ID, and the manager type for such rows.
 * The row offers its values as stored, with no parsing methods of its own.
 */
#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

namespace naval {

// Row of "DockBaseConfig": a ship listed in the dock.
class DockBaseConfig : public TableRow<DockBaseConfig, int> {
  public:
    static constexpr std::string_view kTable = "DockBaseConfig";

    int TB_ID = 0;
    std::string TB_Name;
    std::string TB_PictureName;
    int TB_Type = 0;
    std::string TB_Model;
    std::string TB_Desc;

    // Must stay in step with the key type int given to TableRow above.
    int RowKey() const { return TB_ID; }
    static const TableColumns<DockBaseConfig>& Columns();
};

class DockBaseConfigManager : public TableManager<DockBaseConfig, DockBaseConfigManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
