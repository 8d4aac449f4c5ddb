/*
 * Declares a row of integer cells keyed by NarratorTable_Index and the manager for such rows,
 * which adds only inherited constructors to the TableManager template.
 */
#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

namespace naval {

// Row of "NarratorTable": a timed narrator cue (sound) or guide text cue.
class NarratorTable : public TableRow<NarratorTable, int> {
  public:
    static constexpr std::string_view kTable = "NarratorTable";

    int NarratorTable_Index = 0;
    int NarratorTable_Time = 0;
    int NarratorTable_endTime = 0;
    // With 1 the id below names a sound row; the sample data check looks any other value up among
    // the tips.
    int NarratorTable_Type = 0;
    int NarratorTable_ID = 0;

    int RowKey() const { return NarratorTable_Index; }
    static const TableColumns<NarratorTable>& Columns();
};

class NarratorTableMgr : public TableManager<NarratorTable, NarratorTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
