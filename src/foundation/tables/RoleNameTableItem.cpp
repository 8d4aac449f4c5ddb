#include "foundation/tables/RoleNameTableItem.h"

#include "platform/engine/Debug.h"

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
    const std::vector<RoleNameTableItem>& rows = GetAllItem();
    if (rows.empty()) {
        Debug::LogError("Table RoleNameTable has no rows; the generated role name is empty");
        return {};
    }
    std::vector<const RoleNameTableItem*> withSurname;
    for (const RoleNameTableItem& r : rows)
        if (!r.Surname.empty()) withSurname.push_back(&r);
    std::string name;
    if (withSurname.empty())
        Debug::LogError("Table RoleNameTable has no row with a surname; the generated role name has none");
    else
        name = withSurname[draw(withSurname.size()) % withSurname.size()]->Surname;
    name += rows[draw(rows.size()) % rows.size()].Forename;
    Debug::Log(name);
    return name;
}

}  // namespace naval
