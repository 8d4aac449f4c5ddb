/*
 * Binds the unit columns to their fields, classifies a unit by its type number and parses its two
 * id lists on each call, without caching them.
 */
#include "foundation/tables/UnitBase.h"

#include "foundation/tables/CellSyntax.h"

namespace naval {

const TableColumns<UnitBase>& UnitBase::Columns() {
    static const TableColumns<UnitBase> columns = {
        {"ID", &UnitBase::ID},
        {"Name", &UnitBase::Name},
        {"Desc", &UnitBase::Desc},
        {"Type", &UnitBase::Type},
        {"Position", &UnitBase::Position},
        {"MoldId", &UnitBase::MoldId},
        {"Icon", &UnitBase::Icon},
        {"FullAttribID", &UnitBase::FullAttribID},
        {"PassiveSkill", &UnitBase::PassiveSkill},
        {"EquipSkills", &UnitBase::EquipSkills},
        {"DefaultItems", &UnitBase::DefaultItems},
        {"Quality", &UnitBase::Quality},
    };
    return columns;
}

bool UnitBase::IsStructure() const {
    // The numbers are not one run: type 7 lies between structure types but gives false.
    return Type == 4 || Type == 5 || Type == 6 || Type == 8;
}

std::vector<int> UnitBase::EquipSkillIds() const {
    return CellSyntax::IdList(EquipSkills, CellPlace(kTable, *this, "EquipSkills"));
}
std::vector<int> UnitBase::DefaultItemIds() const {
    // Trimmed first, unlike EquipSkills, whose text goes to the list parser as it stands.
    return CellSyntax::IdList(TableCell::Trim(DefaultItems), CellPlace(kTable, *this, "DefaultItems"));
}

}  // namespace naval
