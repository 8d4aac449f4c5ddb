/*
 * Maps the columns of the recommended builds to row members and turns the item list cell into ids.
 * The list is parsed from RS_ComposeList on request, with a CellPlace that names the table, the
 * row and the column being read.
 */
#include "foundation/tables/RecommendedSchemeTableItme.h"

#include "foundation/tables/CellSyntax.h"

namespace naval {

const TableColumns<RecommendedSchemeTableItme>& RecommendedSchemeTableItme::Columns() {
    static const TableColumns<RecommendedSchemeTableItme> columns = {
        {"RS_Index", &RecommendedSchemeTableItme::RS_Index},
        {"RS_LevelID", &RecommendedSchemeTableItme::RS_LevelID},
        {"RS_RoleID", &RecommendedSchemeTableItme::RS_RoleID},
        {"RS_SchemeID", &RecommendedSchemeTableItme::RS_SchemeID},
        {"RS_ComposeList", &RecommendedSchemeTableItme::RS_ComposeList},
        {"RS_Content", &RecommendedSchemeTableItme::RS_Content},
    };
    return columns;
}

std::vector<int> RecommendedSchemeTableItme::ComposeIds() const {
    return CellSyntax::IdList(RS_ComposeList, CellPlace(kTable, *this, "RS_ComposeList"));
}

}  // namespace naval
