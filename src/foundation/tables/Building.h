#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include "platform/engine/Vector3.h"

namespace naval {

// Row of "Building": a clickable building of the harbour island.
class Building : public TableRow<Building, int> {
  public:
    static constexpr std::string_view kTable = "Building";

    int ID = 0;
    std::string Name;
    int Type = 0;
    std::string ModelName;
    std::string PosStr;
    std::string EulerStr;
    int UnlockLevel = 0;
    std::string ClickEvent;
    std::string UpgradeIcon;
    std::string NameIcon;

    int RowKey() const { return ID; }
    static const TableColumns<Building>& Columns();

    // `PosStr` and `EulerStr` read with ToVector3, cached while non-zero (a
    // text giving the zero vector is read again on every request).
    Vector3 Pos() const;
    Vector3 Euler() const;
    // Up to three floats separated by ","; missing components are 0; a part
    // that is no float reads as 0 (reported).
    Vector3 ToVector3(std::string_view info, std::string_view column = "PosStr") const;

  private:
    mutable Vector3 _pos;
    mutable Vector3 _euler;
};

class BuildingManager : public TableManager<Building, BuildingManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
