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

std::vector<int> UnitSkill::PassiveSkillIds() const {
    return CellSyntax::IdList(PassiveSkill, CellPlace(kTable, *this, "PassiveSkill"));
}
std::vector<int> UnitSkill::ActiveSkillIds() const {
    return CellSyntax::IdList(ActiveSkill, CellPlace(kTable, *this, "ActiveSkill"));
}

}  // namespace naval
