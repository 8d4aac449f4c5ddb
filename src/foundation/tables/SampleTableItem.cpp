/*
 * Maps the sample table's four column names to the row members that hold them, in one list shared
 * by all callers.
 */
#include "foundation/tables/SampleTableItem.h"

namespace naval {

const TableColumns<SampleTableItem>& SampleTableItem::Columns() {
    static const TableColumns<SampleTableItem> columns = {
        {"ID", &SampleTableItem::ID},
        {"Name", &SampleTableItem::Name},
        {"Desc", &SampleTableItem::Desc},
        {"Hp", &SampleTableItem::Hp},
    };
    return columns;
}

}  // namespace naval
