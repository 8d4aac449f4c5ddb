#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include "math/Vector3d.h"

namespace naval {

// Row of "TeamCreatePoint": a spawn, start or spring point of a war level.
class TeamCreatePointItem : public TableRow<TeamCreatePointItem, int> {
  public:
    static constexpr std::string_view kTable = "TeamCreatePoint";

    int TeamCreatePoint_Index = 0;
    int TeamCreatePoint_MapID = 0;
    int TeamCreatePoint_Type = 0;
    int TeamCreatePoint_PathID = 0;
    std::string TeamCreatePoint_Pos;
    int TeamCreatePoint_Own = 0;
    int TeamCreatePoint_CreatTeamID = 0;

    int RowKey() const { return TeamCreatePoint_Index; }
    static const TableColumns<TeamCreatePointItem>& Columns();

    // `TeamCreatePoint_Pos`: at least three floats, the first three each
    // converted to fixed point; zero otherwise.
    Vector3d Pos() const;
    // Pos() as read once at load (zero for a row never loaded by the manager): a soldier's spawn
    // reads it without parsing.
    void Derive() { point_ = Pos(); }
    const Vector3d& Point() const { return point_; }

  private:
    Vector3d point_;
};

class TeamCreatePointMgr : public TableManager<TeamCreatePointItem, TeamCreatePointMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
