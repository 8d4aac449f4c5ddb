/*
 * Maps the columns of the table to members and reads the three list texts as integers through
 * CellSyntax::IdList.
 */
#include "foundation/tables/CreatTeamTableItem.h"

#include "foundation/tables/CellSyntax.h"

namespace naval {

const TableColumns<CreatTeamTableItem>& CreatTeamTableItem::Columns() {
    static const TableColumns<CreatTeamTableItem> columns = {
        {"CreatTeam_Index", &CreatTeamTableItem::CreatTeam_Index},
        {"CreatTeam_SceneID", &CreatTeamTableItem::CreatTeam_SceneID},
        {"CreatTeam_Des", &CreatTeamTableItem::CreatTeam_Des},
        {"CreatTeam_Time", &CreatTeamTableItem::CreatTeam_Time},
        {"CreatTeam_TeamID", &CreatTeamTableItem::CreatTeam_TeamID},
        {"CreatTeam_EndTime", &CreatTeamTableItem::CreatTeam_EndTime},
    };
    return columns;
}

// Parses the text on each call, so callers that need the list repeatedly should keep it. A bad
// part holds its position: "60|x|180" gives {60, -1, 180}, which keeps index 2 matched with index
// 2 of the other lists.
std::vector<int> CreatTeamTableItem::TimeList() const {
    return CellSyntax::IdList(CreatTeam_Time, CellPlace(kTable, *this, "CreatTeam_Time"));
}

std::vector<int> CreatTeamTableItem::TeamIDList() const {
    return CellSyntax::IdList(CreatTeam_TeamID, CellPlace(kTable, *this, "CreatTeam_TeamID"));
}

std::vector<int> CreatTeamTableItem::EndTimeList() const {
    return CellSyntax::IdList(CreatTeam_EndTime, CellPlace(kTable, *this, "CreatTeam_EndTime"));
}

}  // namespace naval
