/*
 * Turns the text cells of a monster refresh row into lists of integers. Time nodes and cooldowns
 * are flat lists read by CellSyntax::IdList(), while the role ids form a list of lists that is
 * taken apart here. Each call parses again and returns new vectors.
 */
#include "foundation/tables/MonsterRefreshTableItem.h"

#include "foundation/tables/CellSyntax.h"
#include "foundation/tables/TableCell.h"

namespace naval {

const TableColumns<MonsterRefreshTableItem>& MonsterRefreshTableItem::Columns() {
    static const TableColumns<MonsterRefreshTableItem> columns = {
        {"Refresh_Index", &MonsterRefreshTableItem::Refresh_Index},
        {"Refresh_MapID", &MonsterRefreshTableItem::Refresh_MapID},
        {"Refresh_Type", &MonsterRefreshTableItem::Refresh_Type},
        {"Refresh_AreaID", &MonsterRefreshTableItem::Refresh_AreaID},
        {"Refresh_TimeNode", &MonsterRefreshTableItem::Refresh_TimeNode},
        {"Refresh_RoleIdList", &MonsterRefreshTableItem::Refresh_RoleIdList},
        {"Refresh_CD", &MonsterRefreshTableItem::Refresh_CD},
    };
    return columns;
}

std::vector<int> MonsterRefreshTableItem::TimeNodeList() const {
    return CellSyntax::IdList(Refresh_TimeNode, CellPlace(kTable, *this, "Refresh_TimeNode"));
}
std::vector<int> MonsterRefreshTableItem::CDList() const {
    return CellSyntax::IdList(Refresh_CD, CellPlace(kTable, *this, "Refresh_CD"));
}
std::vector<std::vector<int>> MonsterRefreshTableItem::RoleIdLists() const {
    std::vector<std::vector<int>> out;
    if (Refresh_RoleIdList.empty()) return out;
    const CellPlace place(kTable, *this, "Refresh_RoleIdList");
    // "{1,2}|{3}" gives the lists [1, 2] and [3]: '|' separates the groups, and the braces are
    // dropped wherever they stand.
    for (std::string_view entry : CellSyntax::Split(Refresh_RoleIdList, '|')) {
        std::string ids;
        for (char ch : entry)
            if (ch != '{' && ch != '}') ids += ch;
        std::vector<int> list;
        // A group without ids, such as "{}", skips the split and is still added as an empty list,
        // so later groups keep their positions.
        if (!TableCell::Trim(ids).empty()) {
            for (std::string_view part : CellSyntax::Split(ids, ',')) {
                int v = -1;
                if (!TableCell::ToInt32(part, v)) {
                    CellSyntax::IdList(part, place);  // reports the bad part
                    // Sets the value again because it was passed to ToInt32() by reference. The
                    // bad part stays in the list as -1, so the ids after it do not shift.
                    v = -1;
                }
                list.push_back(v);
            }
        }
        out.push_back(std::move(list));
    }
    return out;
}

}  // namespace naval
