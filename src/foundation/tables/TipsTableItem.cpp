/*
 * Binds the two columns of a tip row to the fields that receive them.
 */
#include "foundation/tables/TipsTableItem.h"

namespace naval {

const TableColumns<TipsTableItem>& TipsTableItem::Columns() {
    static const TableColumns<TipsTableItem> columns = {
        {"Tips_Index", &TipsTableItem::Tips_Index},
        {"Tips_Str", &TipsTableItem::Tips_Str},
    };
    return columns;
}

}  // namespace naval
