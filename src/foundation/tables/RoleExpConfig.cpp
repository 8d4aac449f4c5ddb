/*
 * Ties the two columns of the level table to the members of its row.
 */
#include "foundation/tables/RoleExpConfig.h"

namespace naval {

const TableColumns<RoleExpConfig>& RoleExpConfig::Columns() {
    static const TableColumns<RoleExpConfig> columns = {
        {"Level", &RoleExpConfig::Level},
        {"MaxExp", &RoleExpConfig::MaxExp},
    };
    return columns;
}

}  // namespace naval
