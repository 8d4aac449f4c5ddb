/*
 * Reads the unit offsets of a formation row. Columns() binds the text cells, GetPos() parses one
 * of them, and Derive() runs GetPos() over the units to fill the array that Offset() answers from,
 * so a later change to a text reaches Offset() only through another Derive().
 */
#include "foundation/tables/FormationTableItem.h"

#include "foundation/tables/CellSyntax.h"

namespace naval {

const TableColumns<FormationTableItem>& FormationTableItem::Columns() {
    static const TableColumns<FormationTableItem> columns = {
        {"Formation_Index", &FormationTableItem::Formation_Index},
        {"Formation_Dis", &FormationTableItem::Formation_Dis},
        {"Formation_Pos1", &FormationTableItem::Formation_Pos1},
        {"Formation_Pos2", &FormationTableItem::Formation_Pos2},
        {"Formation_Pos3", &FormationTableItem::Formation_Pos3},
        {"Formation_Pos4", &FormationTableItem::Formation_Pos4},
        {"Formation_Pos5", &FormationTableItem::Formation_Pos5},
        {"Formation_Pos6", &FormationTableItem::Formation_Pos6},
        {"Formation_Pos7", &FormationTableItem::Formation_Pos7},
        {"Formation_Pos8", &FormationTableItem::Formation_Pos8},
    };
    return columns;
}

Vector3d FormationTableItem::GetPos(int index) const {
    static constexpr const char* kColumns[] = {"Formation_Pos1", "Formation_Pos2", "Formation_Pos3",
                                               "Formation_Pos4", "Formation_Pos5", "Formation_Pos6",
                                               "Formation_Pos7", "Formation_Pos8"};
    // Same order as kColumns: one index picks both the text and the column name, so reordering one
    // array alone would attribute a cell to the wrong column.
    const std::string* texts[] = {&Formation_Pos1, &Formation_Pos2, &Formation_Pos3, &Formation_Pos4,
                                  &Formation_Pos5, &Formation_Pos6, &Formation_Pos7, &Formation_Pos8};
    // Units count from 1: index 3 reads element 2, Formation_Pos3, while 0 or 9 returns here
    // before the arrays are touched.
    if (index < 1 || index > 8) return {};
    const auto i = static_cast<std::size_t>(index - 1);
    return CellSyntax::FixedVector(*texts[i], 3, CellPlace(kTable, *this, kColumns[i]));
}

void FormationTableItem::Derive() {
    for (int i = 1; i <= kUnits; ++i) offsets_[static_cast<std::size_t>(i - 1)] = GetPos(i);
}

}  // namespace naval
