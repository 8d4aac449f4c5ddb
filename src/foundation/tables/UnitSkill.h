#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/CellSyntax.h"
#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <vector>

namespace naval {

// Row of "UnitSkill": the passive and active skills of a unit.
class UnitSkill : public TableRow<UnitSkill, int> {
  public:
    static constexpr std::string_view kTable = "UnitSkill";

    int ID = 0;
    std::string PassiveSkill;
    std::string ActiveSkill;

    int RowKey() const { return ID; }
    static const TableColumns<UnitSkill>& Columns();

    const std::vector<int>& PassiveSkillIds() const;
    const std::vector<int>& ActiveSkillIds() const;
    // Reads both lists as the table loads: a role's skills are built from them at its creation.
    void Derive() {
        (void)PassiveSkillIds();
        (void)ActiveSkillIds();
    }

  private:
    KeptCell<std::vector<int>> passive_, active_;
};

class UnitSkillManager : public TableManager<UnitSkill, UnitSkillManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
