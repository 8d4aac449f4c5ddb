/*
 * Defines the tip row, keyed by its integer index, and the manager that holds such rows. The
 * column list links header names to the fields, which keep their defaults, zero and empty text,
 * until filled.
 */
#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

namespace naval {

// Row of "Tips": a short text shown by the guide.
class TipsTableItem : public TableRow<TipsTableItem, int> {
  public:
    static constexpr std::string_view kTable = "Tips";

    int Tips_Index = 0;
    std::string Tips_Str;

    int RowKey() const { return Tips_Index; }
    static const TableColumns<TipsTableItem>& Columns();
};

class TipsTableMgr : public TableManager<TipsTableItem, TipsTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
