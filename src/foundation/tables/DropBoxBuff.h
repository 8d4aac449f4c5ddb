#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

namespace naval {

// Row of "DropBoxBuff": a buff that drop boxes hand out, with its relative weight.
class DropBoxBuff : public TableRow<DropBoxBuff, int> {
  public:
    static constexpr std::string_view kTable = "DropBoxBuff";

    int ID = 0;
    int Weight = 0;

    int RowKey() const { return ID; }
    static const TableColumns<DropBoxBuff>& Columns();

    // Not columns: the drop-box code sets the row's draw interval [Min, Max)
    // on its own copy of the rows.
    int Min = 0;
    int Max = 0;
};

class DropBoxBuffManager : public TableManager<DropBoxBuff, DropBoxBuffManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
