#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <vector>

namespace naval {

// Row of "SkillLevel": how far skills may be learned at a unit level.
class SkillLevelBase : public TableRow<SkillLevelBase, int> {
  public:
    static constexpr std::string_view kTable = "SkillLevel";

    int UnitLv = 0;
    int LimitLv = 0;
    std::string SkillLV;

    int RowKey() const { return UnitLv; }
    static const TableColumns<SkillLevelBase>& Columns();

    // Entry i: the highest level of the unit's i-th active skill at this unit level.
    std::vector<int> SkillLevels() const;
};

class SkillLevelManager : public TableManager<SkillLevelBase, SkillLevelManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
