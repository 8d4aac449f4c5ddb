#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <map>
#include <utility>
#include <vector>

#include "math/FInt.h"

namespace naval {

// Row of "FullAttribute": an attribute set of a unit, item or skill stage.
class FullAttribute : public TableRow<FullAttribute, int> {
  public:
    static constexpr std::string_view kTable = "FullAttribute";

    int ID = 0;
    std::string AttribValue;
    std::string AttribValueIncrease;
    std::string AttribPercent;
    std::string AttribPercentIncrease;

    int RowKey() const { return ID; }
    static const TableColumns<FullAttribute>& Columns();

    // Attribute id to value at level `level`: every entry of the base list,
    // then for each entry of the increment list base (0 when absent) plus
    // increment times (level - 1), when level is at least 1.
    std::map<int, FInt> ValuesAt(int level) const;
    std::map<int, FInt> PercentsAt(int level) const;

    static std::map<int, FInt> ReadAtLevel(const std::vector<std::pair<int, int>>& base,
                                           const std::vector<std::pair<int, int>>& increase, int level);
};

class FullAttributeManager : public TableManager<FullAttribute, FullAttributeManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
