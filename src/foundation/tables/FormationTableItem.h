#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include "math/Vector3d.h"

namespace naval {

// Row of "Formation": offsets of up to eight units of a group from their spawn point.
class FormationTableItem : public TableRow<FormationTableItem, int> {
  public:
    static constexpr std::string_view kTable = "Formation";

    int Formation_Index = 0;
    std::string Formation_Dis;
    std::string Formation_Pos1;
    std::string Formation_Pos2;
    std::string Formation_Pos3;
    std::string Formation_Pos4;
    std::string Formation_Pos5;
    std::string Formation_Pos6;
    std::string Formation_Pos7;
    std::string Formation_Pos8;

    int RowKey() const { return Formation_Index; }
    static const TableColumns<FormationTableItem>& Columns();

    // Offset of unit `index` (1 to 8) of a group: the first three of more than
    // two float parts, each converted to fixed point; otherwise zero.
    Vector3d GetPos(int index) const;
    // GetPos of each unit as read once at load (zero for a row never loaded by the manager).
    void Derive();
    Vector3d Offset(int index) const {
        return index >= 1 && index <= kUnits ? offsets_[static_cast<std::size_t>(index - 1)] : Vector3d();
    }

  private:
    static constexpr int kUnits = 8;
    std::array<Vector3d, kUnits> offsets_{};
};

class FormationTableMgr : public TableManager<FormationTableItem, FormationTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
