/*
 * Defines the row of the "GameMusic" table and its manager. The row supplies the table name, the
 * key and the column bindings, and the manager is TableManager instantiated for that row, with
 * inherited constructors and no lookups of its own.
 */
#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

namespace naval {

// Row of "GameMusic": a music or sound-effect clip.
class GameMusicTableInfo : public TableRow<GameMusicTableInfo, int> {
  public:
    static constexpr std::string_view kTable = "GameMusic";

    int MusicTable_Index = 0;
    std::string MusicTable_Dis;
    int MusicTable_Type = 0;
    std::string MusicTable_Checkpoint;
    std::string MusicTable_Path;
    bool MusicTable_Loop = false;
    int MusicTable_2D = 0;

    // Must return the type given to TableRow as its key, here int.
    int RowKey() const { return MusicTable_Index; }
    static const TableColumns<GameMusicTableInfo>& Columns();
};

class GameMusicTableMgr : public TableManager<GameMusicTableInfo, GameMusicTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
