/*
 * Ties the column names of the table text to the members of a row. The list is a function-local
 * static, built on the first call and shared by later ones.
 */
#include "foundation/tables/NarratorTable.h"

namespace naval {

const TableColumns<NarratorTable>& NarratorTable::Columns() {
    static const TableColumns<NarratorTable> columns = {
        {"NarratorTable_Index", &NarratorTable::NarratorTable_Index},
        {"NarratorTable_Time", &NarratorTable::NarratorTable_Time},
        {"NarratorTable_endTime", &NarratorTable::NarratorTable_endTime},
        {"NarratorTable_Type", &NarratorTable::NarratorTable_Type},
        {"NarratorTable_ID", &NarratorTable::NarratorTable_ID},
    };
    return columns;
}

}  // namespace naval
