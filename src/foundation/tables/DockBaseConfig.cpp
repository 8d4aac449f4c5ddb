/*
 * Pairs the TB_ column names with the DockBaseConfig members of the same names, in a list built on
 * the first call and shared afterwards.
 */
#include "foundation/tables/DockBaseConfig.h"

namespace naval {

const TableColumns<DockBaseConfig>& DockBaseConfig::Columns() {
    static const TableColumns<DockBaseConfig> columns = {
        {"TB_ID", &DockBaseConfig::TB_ID},
        {"TB_Name", &DockBaseConfig::TB_Name},
        {"TB_PictureName", &DockBaseConfig::TB_PictureName},
        {"TB_Type", &DockBaseConfig::TB_Type},
        {"TB_Model", &DockBaseConfig::TB_Model},
        {"TB_Desc", &DockBaseConfig::TB_Desc},
    };
    return columns;
}

}  // namespace naval
