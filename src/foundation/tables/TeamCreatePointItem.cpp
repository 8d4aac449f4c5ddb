/*
 * Binds the columns of a spawn point row to its fields and turns the position text into a vector.
 * Pos parses the text on each call, whereas Point returns what Derive stored, so a later change to
 * TeamCreatePoint_Pos shows in Point only after Derive runs again.
 */
#include "foundation/tables/TeamCreatePointItem.h"

#include "foundation/tables/CellSyntax.h"

namespace naval {

const TableColumns<TeamCreatePointItem>& TeamCreatePointItem::Columns() {
    static const TableColumns<TeamCreatePointItem> columns = {
        {"TeamCreatePoint_Index", &TeamCreatePointItem::TeamCreatePoint_Index},
        {"TeamCreatePoint_MapID", &TeamCreatePointItem::TeamCreatePoint_MapID},
        {"TeamCreatePoint_Type", &TeamCreatePointItem::TeamCreatePoint_Type},
        {"TeamCreatePoint_PathID", &TeamCreatePointItem::TeamCreatePoint_PathID},
        {"TeamCreatePoint_Pos", &TeamCreatePointItem::TeamCreatePoint_Pos},
        {"TeamCreatePoint_Own", &TeamCreatePointItem::TeamCreatePoint_Own},
        {"TeamCreatePoint_CreatTeamID", &TeamCreatePointItem::TeamCreatePoint_CreatTeamID},
    };
    return columns;
}

Vector3d TeamCreatePointItem::Pos() const {
    return CellSyntax::FixedVector(TeamCreatePoint_Pos, 3, CellPlace(kTable, *this, "TeamCreatePoint_Pos"));
}

}  // namespace naval
