/*
 * Binds the wave columns to their fields and splits the five text columns into integer lists. Each
 * list method parses its text anew and returns a fresh vector; Derive calls all five and keeps the
 * results for GroupLists.
 */
#include "foundation/tables/TeamTableItem.h"

#include "foundation/tables/CellSyntax.h"

namespace naval {

const TableColumns<TeamTableItem>& TeamTableItem::Columns() {
    static const TableColumns<TeamTableItem> columns = {
        {"Team_Index", &TeamTableItem::Team_Index},
        {"Team_Des", &TeamTableItem::Team_Des},
        {"Team_Time", &TeamTableItem::Team_Time},
        {"Team_RoleID", &TeamTableItem::Team_RoleID},
        {"Team_RoleNum", &TeamTableItem::Team_RoleNum},
        {"Team_RoleTime", &TeamTableItem::Team_RoleTime},
        {"Team_RngTime", &TeamTableItem::Team_RngTime},
        {"Team_FormationID", &TeamTableItem::Team_FormationID},
    };
    return columns;
}

std::vector<int> TeamTableItem::TimeList() const {
    return CellSyntax::IdList(Team_Time, CellPlace(kTable, *this, "Team_Time"));
}

std::vector<int> TeamTableItem::RoleIDList() const {
    return CellSyntax::IdList(Team_RoleID, CellPlace(kTable, *this, "Team_RoleID"));
}

std::vector<int> TeamTableItem::RoleNumList() const {
    return CellSyntax::IdList(Team_RoleNum, CellPlace(kTable, *this, "Team_RoleNum"));
}

std::vector<int> TeamTableItem::RoleTimeList() const {
    return CellSyntax::IdList(Team_RoleTime, CellPlace(kTable, *this, "Team_RoleTime"));
}

std::vector<int> TeamTableItem::RngTimeList() const {
    return CellSyntax::IdList(Team_RngTime, CellPlace(kTable, *this, "Team_RngTime"));
}

void TeamTableItem::Derive() {
    // The values are matched to the members of Groups by position: times, roles, nums, roleTimes,
    // rngTimes. All five have the same type, so swapping two here or in the struct would still
    // compile and silently mix up the lists.
    groups_ = {TimeList(), RoleIDList(), RoleNumList(), RoleTimeList(), RngTimeList()};
}

}  // namespace naval
