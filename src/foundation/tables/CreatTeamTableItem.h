#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <vector>

namespace naval {

// Row of "CreatTeam": the wave schedule of one lane spawner: three parallel id lists.
class CreatTeamTableItem : public TableRow<CreatTeamTableItem, int> {
  public:
    static constexpr std::string_view kTable = "CreatTeam";

    int CreatTeam_Index = 0;
    int CreatTeam_SceneID = 0;
    std::string CreatTeam_Des;
    std::string CreatTeam_Time;
    std::string CreatTeam_TeamID;
    std::string CreatTeam_EndTime;

    int RowKey() const { return CreatTeam_Index; }
    static const TableColumns<CreatTeamTableItem>& Columns();

    // The id lists; a part that is no integer reads as -1, which ends the list for its readers.
    std::vector<int> TimeList() const;
    std::vector<int> TeamIDList() const;
    std::vector<int> EndTimeList() const;
};

class CreatTeamTableMgr : public TableManager<CreatTeamTableItem, CreatTeamTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
