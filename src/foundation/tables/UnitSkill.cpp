/*
 * Lists the table columns of a skill row and turns its two skill cells into id lists. Each list
 * goes through its own kept cell, which gets the raw text and a parser that names table, row and
 * column.
 */
#include "foundation/tables/UnitSkill.h"

#include "foundation/tables/CellSyntax.h"

namespace naval {

const TableColumns<UnitSkill>& UnitSkill::Columns() {
    static const TableColumns<UnitSkill> columns = {
        {"ID", &UnitSkill::ID},
        {"PassiveSkill", &UnitSkill::PassiveSkill},
        {"ActiveSkill", &UnitSkill::ActiveSkill},
    };
    return columns;
}

// Returns a reference, so a caller that stores it depends on this row staying alive.
const std::vector<int>& UnitSkill::PassiveSkillIds() const {
    return passive_.Get(PassiveSkill,
                        [this] { return CellSyntax::IdList(PassiveSkill, CellPlace(kTable, *this, "PassiveSkill")); });
}
const std::vector<int>& UnitSkill::ActiveSkillIds() const {
    return active_.Get(ActiveSkill,
                       [this] { return CellSyntax::IdList(ActiveSkill, CellPlace(kTable, *this, "ActiveSkill")); });
}

}  // namespace naval
