#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

namespace naval {

// Row of "BuildingUpgrade": one upgrade step of a harbour building.
class BuildingUpgrade : public TableRow<BuildingUpgrade, int> {
  public:
    static constexpr std::string_view kTable = "BuildingUpgrade";

    int ID = 0;
    int Level = 0;
    int Consume = 0;
    std::string Desc;

    // ID times 65536 plus Level, in wrapping 32-bit arithmetic.
    int RowKey() const { return CompositeKey(ID, Level); }
    static int CompositeKey(int high, int low);
    // Parts outside the range that keeps the key unique (ID -32768..32767,
    // Level 0..65535) make the row unreachable by key.
    bool KeyProblem(std::string& why) const;
    static const TableColumns<BuildingUpgrade>& Columns();
};

class BuildingUpgradeManager : public TableManager<BuildingUpgrade, BuildingUpgradeManager> {
  public:
    using TableManager::TableManager;

    // The upgrade of building `id` to `level`; null for parts outside the key's range.
    const BuildingUpgrade* GetItem(int id, int level) const {
        BuildingUpgrade probe;
        probe.ID = id;
        probe.Level = level;
        std::string why;
        return probe.KeyProblem(why) ? nullptr : TableManager::GetItem(probe.RowKey());
    }
    using TableManager::GetItem;
};

}  // namespace naval
