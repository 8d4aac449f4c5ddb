/*
 * Declares the row of a recommended build and its manager. The row is keyed by RS_Index alone, so
 * level and hero are ordinary columns that a reader filters by.
 */
#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <vector>

namespace naval {

// Row of "RecommendedScheme": a recommended item build of a hero in a war level.
class RecommendedSchemeTableItme : public TableRow<RecommendedSchemeTableItme, int> {
  public:
    static constexpr std::string_view kTable = "RecommendedScheme";

    int RS_Index = 0;
    int RS_LevelID = 0;
    int RS_RoleID = 0;
    int RS_SchemeID = 0;
    // Kept as the cell's raw text; ComposeIds turns it into numbers.
    std::string RS_ComposeList;
    std::string RS_Content;

    int RowKey() const { return RS_Index; }
    static const TableColumns<RecommendedSchemeTableItme>& Columns();

    // The item ids of RS_ComposeList, returned as a list of the caller's own.
    std::vector<int> ComposeIds() const;
};

class RecommendedSchemeTableMgr : public TableManager<RecommendedSchemeTableItme, RecommendedSchemeTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
