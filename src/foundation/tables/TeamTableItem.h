#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <vector>

namespace naval {

// Row of "Team": a wave of soldiers as parallel lists of groups.
class TeamTableItem : public TableRow<TeamTableItem, int> {
  public:
    static constexpr std::string_view kTable = "Team";

    int Team_Index = 0;
    std::string Team_Des;
    std::string Team_Time;
    std::string Team_RoleID;
    std::string Team_RoleNum;
    std::string Team_RoleTime;
    std::string Team_RngTime;
    int Team_FormationID = 0;

    int RowKey() const { return Team_Index; }
    static const TableColumns<TeamTableItem>& Columns();

    // The id lists; a part that is no integer reads as -1, which ends the list for its readers.
    std::vector<int> TimeList() const;
    std::vector<int> RoleIDList() const;
    std::vector<int> RoleNumList() const;
    std::vector<int> RoleTimeList() const;
    std::vector<int> RngTimeList() const;

    // The five lists as read once at load (empty for a row never loaded by the manager): a wave's
    // trigger reads them without parsing in the frame it comes.
    struct Groups {
        std::vector<int> times, roles, nums, roleTimes, rngTimes;
    };
    void Derive();
    const Groups& GroupLists() const { return groups_; }

  private:
    Groups groups_;
};

class TeamTableMgr : public TableManager<TeamTableItem, TeamTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
