/*
 * Declares the row that holds one level's experience limit, and its manager. The level itself is
 * the row key, so a limit is looked up directly by level number.
 */
#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

namespace naval {

// Row of "RoleExp": the experience limit of a role level.
class RoleExpConfig : public TableRow<RoleExpConfig, int> {
  public:
    static constexpr std::string_view kTable = "RoleExp";

    int Level = 0;
    int MaxExp = 0;

    int RowKey() const { return Level; }
    static const TableColumns<RoleExpConfig>& Columns();
};

class RoleExpConfigManager : public TableManager<RoleExpConfig, RoleExpConfigManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
