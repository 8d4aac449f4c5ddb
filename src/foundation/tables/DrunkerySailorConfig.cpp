/*
 * Pairs the six column names with their members, so a column added to the table needs both a
 * member and an entry in this list.
 */
#include "foundation/tables/DrunkerySailorConfig.h"

namespace naval {

const TableColumns<DrunkerySailorConfig>& DrunkerySailorConfig::Columns() {
    static const TableColumns<DrunkerySailorConfig> columns = {
        {"TB_ID", &DrunkerySailorConfig::TB_ID},       {"TB_Type", &DrunkerySailorConfig::TB_Type},
        {"TB_Level", &DrunkerySailorConfig::TB_Level}, {"TB_Icon", &DrunkerySailorConfig::TB_Icon},
        {"TB_Name", &DrunkerySailorConfig::TB_Name},   {"TB_Describe", &DrunkerySailorConfig::TB_Describe},
    };
    return columns;
}

}  // namespace naval
