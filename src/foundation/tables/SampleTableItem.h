/*
 * Declares a sample row type keyed by its ID, whose column list ties cell names to members, and
 * the manager type that holds such rows.
 */
#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"
#include "math/FInt.h"

namespace naval {

// Row of "SampleTable": a sample row; read by nothing.
class SampleTableItem : public TableRow<SampleTableItem, int> {
  public:
    static constexpr std::string_view kTable = "SampleTable";

    int ID = 0;
    std::string Name;
    std::string Desc;
    FInt Hp;

    int RowKey() const { return ID; }
    static const TableColumns<SampleTableItem>& Columns();
};

// The inherited constructors are its whole interface here; the row type supplies table name, key
// and columns.
class SampleTableManager : public TableManager<SampleTableItem, SampleTableManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
