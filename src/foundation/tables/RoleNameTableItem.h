#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <cstddef>
#include <functional>

namespace naval {

// Row of "RoleNameTable": parts of generated role names.
class RoleNameTableItem : public TableRow<RoleNameTableItem, int> {
  public:
    static constexpr std::string_view kTable = "RoleNameTable";

    int Index = 0;
    std::string Surname;
    std::string Forename;

    int RowKey() const { return Index; }
    static const TableColumns<RoleNameTableItem>& Columns();
};

class RoleNameTableManager : public TableManager<RoleNameTableItem, RoleNameTableManager> {
  public:
    using TableManager::TableManager;

    // A random role name from this table's rows: DataUtil::CreateName, with
    // `draw(n)` giving an index in [0, n).
    std::string CreateName(const std::function<std::size_t(std::size_t)>& draw) const;
};

}  // namespace naval
