/*
 * Maps the two table columns to members; Min and Max have no entry.
 */
#include "foundation/tables/DropBoxBuff.h"

namespace naval {

const TableColumns<DropBoxBuff>& DropBoxBuff::Columns() {
    static const TableColumns<DropBoxBuff> columns = {
        {"ID", &DropBoxBuff::ID},
        {"Weight", &DropBoxBuff::Weight},
    };
    return columns;
}

}  // namespace naval
