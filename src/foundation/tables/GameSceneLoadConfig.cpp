/*
 * Binds the column headers of the "GameSceneLoadConfig" table to the fields of its row, in a list
 * built once.
 */
#include "foundation/tables/GameSceneLoadConfig.h"

namespace naval {

const TableColumns<GameSceneLoadConfig>& GameSceneLoadConfig::Columns() {
    static const TableColumns<GameSceneLoadConfig> columns = {
        {"TB_LoadingKey", &GameSceneLoadConfig::TB_LoadingKey},
        {"TB_Type", &GameSceneLoadConfig::TB_Type},
        {"TB_Scale", &GameSceneLoadConfig::TB_Scale},
    };
    return columns;
}

}  // namespace naval
