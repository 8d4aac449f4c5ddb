#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

namespace naval {

// Row of "DrunkerySailor": a sailor kind of the tavern, by duty and star level.
class DrunkerySailorConfig : public TableRow<DrunkerySailorConfig, int> {
  public:
    static constexpr std::string_view kTable = "DrunkerySailor";

    int TB_ID = 0;
    int TB_Type = 0;
    int TB_Level = 0;
    std::string TB_Icon;
    std::string TB_Name;
    std::string TB_Describe;

    int RowKey() const { return TB_ID; }
    static const TableColumns<DrunkerySailorConfig>& Columns();
};

class DrunkerySailorConfigManager : public TableManager<DrunkerySailorConfig, DrunkerySailorConfigManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
