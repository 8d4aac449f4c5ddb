/*
 * Defines a table row keyed by text instead of an integer, together with its manager, which only
 * inherits the constructors of TableManager.
 */
#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

namespace naval {

// Row of "GameSceneLoadConfig": scene loading settings; read by nothing.
class GameSceneLoadConfig : public TableRow<GameSceneLoadConfig, std::string> {
  public:
    static constexpr std::string_view kTable = "GameSceneLoadConfig";

    std::string TB_LoadingKey;
    int TB_Type = 0;
    std::string TB_Scale;

    // Returns a reference into the row, so it lives no longer than the row; Key() copies the text
    // into its variant.
    const std::string& RowKey() const { return TB_LoadingKey; }
    static const TableColumns<GameSceneLoadConfig>& Columns();
};

class GameSceneLoadConfigManager : public TableManager<GameSceneLoadConfig, GameSceneLoadConfigManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
