#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <vector>

#include "foundation/tables/UnitSubType.h"

namespace naval {

// Row of "UnitBase": one unit kind: hero ships, soldiers, structures, wild monsters.
class UnitBase : public TableRow<UnitBase, int> {
  public:
    static constexpr std::string_view kTable = "UnitBase";

    int ID = 0;
    std::string Name;
    std::string Desc;
    int Type = 0;
    int Position = 0;
    int MoldId = 0;
    std::string Icon;
    int FullAttribID = 0;
    int PassiveSkill = 0;
    std::string EquipSkills;
    std::string DefaultItems;
    int Quality = 0;

    int RowKey() const { return ID; }
    static const TableColumns<UnitBase>& Columns();

    UnitSubType SubType() const { return static_cast<UnitSubType>(Type); }
    // Structures: towers, ports, bases and fountains.
    bool IsStructure() const;
    std::vector<int> EquipSkillIds() const;
    // Blanks around the list are ignored.
    std::vector<int> DefaultItemIds() const;
};

class UnitBaseManager : public TableManager<UnitBase, UnitBaseManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
