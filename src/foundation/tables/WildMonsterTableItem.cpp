/*
 * Lists the columns of a wild monster spot and reads its text cells on demand. Position and
 * rotation fall back to zero, and the role cell becomes a list of ids that HoldsRole searches.
 * Nothing is kept between calls, so each one parses its cell again.
 */
#include "foundation/tables/WildMonsterTableItem.h"

#include "foundation/tables/CellSyntax.h"

namespace naval {

const TableColumns<WildMonsterTableItem>& WildMonsterTableItem::Columns() {
    static const TableColumns<WildMonsterTableItem> columns = {
        {"Monster_Index", &WildMonsterTableItem::Monster_Index},
        {"Monster_MapID", &WildMonsterTableItem::Monster_MapID},
        {"Monster_Type", &WildMonsterTableItem::Monster_Type},
        {"Monster_AreaID", &WildMonsterTableItem::Monster_AreaID},
        {"Monster_Pos", &WildMonsterTableItem::Monster_Pos},
        {"Monster_Rotation", &WildMonsterTableItem::Monster_Rotation},
        {"Monster_RoleID", &WildMonsterTableItem::Monster_RoleID},
    };
    return columns;
}

Vector3 WildMonsterTableItem::Pos() const {
    return CellSyntax::FloatVector(Monster_Pos, Vector3::zero(), CellPlace(kTable, *this, "Monster_Pos"));
}
Vector3 WildMonsterTableItem::Rotation() const {
    return CellSyntax::FloatVector(Monster_Rotation, Vector3::zero(),
                                   CellPlace(kTable, *this, "Monster_Rotation"));
}
std::vector<int> WildMonsterTableItem::RoleIds() const {
    return CellSyntax::IdList(Monster_RoleID, CellPlace(kTable, *this, "Monster_RoleID"));
}
// Compares whole ids, not text. A negative id is refused even when the list holds the same number,
// so asking for -1 gives false.
bool WildMonsterTableItem::HoldsRole(int unitId) const {
    for (int id : RoleIds())
        if (id == unitId && id >= 0) return true;
    return false;
}

}  // namespace naval
