#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/CellSyntax.h"
#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <vector>

namespace naval {

// Row of "SkillBase": a skill: name, description template and its stages.
class SkillBase : public TableRow<SkillBase, int> {
  public:
    static constexpr std::string_view kTable = "SkillBase";

    int ID = 0;
    std::string Name;
    std::string Desc;
    int Passive = 0;
    std::string StageID;

    int RowKey() const { return ID; }
    static const TableColumns<SkillBase>& Columns();

    // The description at `level` (at least 1): each placeholder "{a|b|c}"
    // becomes its part number level, or nothing when it has fewer parts. A
    // "{" without a later "}", or a placeholder holding another "{", is
    // reported and ends the substitution there. The last result is kept.
    std::string GetDesc(int level) const;
    const std::vector<int>& StageIds() const;
    // Reads the stage list as the table loads: every skill of a new role reads it.
    void Derive() { (void)StageIds(); }

    // Not columns: the description last produced and its level.
    mutable std::string desc;
    mutable int localLevel = 0;

  private:
    KeptCell<std::vector<int>> stageIds_;
};

class SkillBaseManager : public TableManager<SkillBase, SkillBaseManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
