/*
 * Maps the columns of the skill level table to row members and turns its list cell into integers.
 */
#include "foundation/tables/SkillLevelBase.h"

#include "foundation/tables/CellSyntax.h"

namespace naval {

const TableColumns<SkillLevelBase>& SkillLevelBase::Columns() {
    static const TableColumns<SkillLevelBase> columns = {
        {"UnitLv", &SkillLevelBase::UnitLv},
        {"LimitLv", &SkillLevelBase::LimitLv},
        {"SkillLV", &SkillLevelBase::SkillLV},
    };
    return columns;
}

// Parses the cell anew on each call and returns a separate list, so callers should hold on to the
// result.
std::vector<int> SkillLevelBase::SkillLevels() const {
    return CellSyntax::IdList(SkillLV, CellPlace(kTable, *this, "SkillLV"));
}

}  // namespace naval
