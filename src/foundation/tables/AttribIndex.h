/*
 * Declares a table row keyed by its AttribID and the manager type for such rows, which adds only
 * the inherited constructors.
 */
#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

namespace naval {

// Row of "AttribIndex": one entry of the attribute catalogue.
class AttribIndex : public TableRow<AttribIndex, int> {
  public:
    static constexpr std::string_view kTable = "AttribIndex";

    int AttribID = 0;
    std::string Attrib;
    int Type = 0;
    std::string Name;

    // Rows that repeat an AttribID also share a key, so the id has to identify the row.
    int RowKey() const { return AttribID; }
    static const TableColumns<AttribIndex>& Columns();
};

class AttribIndexManager : public TableManager<AttribIndex, AttribIndexManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
