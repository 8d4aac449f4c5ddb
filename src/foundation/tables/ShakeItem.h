#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <optional>
#include <vector>

#include "foundation/tables/ShakeAnim.h"

namespace naval {

// Row of "ShakeInfo": a camera shake: a JSON list of shake steps.
class ShakeItem : public TableRow<ShakeItem, int> {
  public:
    static constexpr std::string_view kTable = "ShakeInfo";

    int Id = 0;
    std::string ShakeInfo;

    int RowKey() const { return Id; }
    static const TableColumns<ShakeItem>& Columns();

    // The steps of `ShakeInfo`, read on first use and kept; null when the
    // cell is empty or no JSON array of steps (reported).
    const std::vector<ShakeAnim>* AnimList() const;

  private:
    mutable std::optional<std::vector<ShakeAnim>> animList_;
    mutable bool animRead_ = false;
};

class ShakeManager : public TableManager<ShakeItem, ShakeManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
