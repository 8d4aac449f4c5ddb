/*
 * Maps the name table's columns to row members and builds a role name by copying the name parts of
 * all rows, in table order, for DataUtil::CreateName, which makes the draws.
 */
#include "foundation/tables/RoleNameTableItem.h"

#include "foundation/DataUtil.h"

namespace naval {

const TableColumns<RoleNameTableItem>& RoleNameTableItem::Columns() {
    static const TableColumns<RoleNameTableItem> columns = {
        {"Index", &RoleNameTableItem::Index},
        {"Surname", &RoleNameTableItem::Surname},
        {"Forename", &RoleNameTableItem::Forename},
    };
    return columns;
}

std::string RoleNameTableManager::CreateName(const std::function<std::size_t(std::size_t)>& draw) const {
    std::vector<RoleNameRow> rows;
    rows.reserve(GetAllItem().size());
    for (const RoleNameTableItem& r : GetAllItem()) rows.push_back({r.Surname, r.Forename});
    return DataUtil::CreateName(rows, draw);
}

}  // namespace naval
