#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <vector>

namespace naval {

// Row of "MonsterRefresh": the respawn schedule of a wild-monster area.
class MonsterRefreshTableItem : public TableRow<MonsterRefreshTableItem, int> {
  public:
    static constexpr std::string_view kTable = "MonsterRefresh";

    int Refresh_Index = 0;
    int Refresh_MapID = 0;
    int Refresh_Type = 0;
    int Refresh_AreaID = 0;
    std::string Refresh_TimeNode;
    std::string Refresh_RoleIdList;
    std::string Refresh_CD;

    int RowKey() const { return Refresh_Index; }
    static const TableColumns<MonsterRefreshTableItem>& Columns();

    std::vector<int> TimeNodeList() const;
    std::vector<int> CDList() const;
    // "{1001,1002}|{1003}": per spawn the unit ids, braces removed before
    // splitting at ","; a part that is no integer reads as -1.
    std::vector<std::vector<int>> RoleIdLists() const;
};

class MonsterRefreshTableMgr : public TableManager<MonsterRefreshTableItem, MonsterRefreshTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
