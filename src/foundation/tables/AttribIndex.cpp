/*
 * Pairs the column names of the table with the AttribIndex members they belong to, in one shared
 * list.
 */
#include "foundation/tables/AttribIndex.h"

namespace naval {

const TableColumns<AttribIndex>& AttribIndex::Columns() {
    static const TableColumns<AttribIndex> columns = {
        {"AttribID", &AttribIndex::AttribID},
        {"Attrib", &AttribIndex::Attrib},
        {"Type", &AttribIndex::Type},
        {"Name", &AttribIndex::Name},
    };
    return columns;
}

}  // namespace naval
