/*
 * Binds the column headers of the "GameMusic" table to the fields of its row.
 */
#include "foundation/tables/GameMusicTableInfo.h"

namespace naval {

const TableColumns<GameMusicTableInfo>& GameMusicTableInfo::Columns() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program's static objects are destroyed.
    static const TableColumns<GameMusicTableInfo> columns = {
        {"MusicTable_Index", &GameMusicTableInfo::MusicTable_Index},
        {"MusicTable_Dis", &GameMusicTableInfo::MusicTable_Dis},
        {"MusicTable_Type", &GameMusicTableInfo::MusicTable_Type},
        {"MusicTable_Checkpoint", &GameMusicTableInfo::MusicTable_Checkpoint},
        {"MusicTable_Path", &GameMusicTableInfo::MusicTable_Path},
        {"MusicTable_Loop", &GameMusicTableInfo::MusicTable_Loop},
        {"MusicTable_2D", &GameMusicTableInfo::MusicTable_2D},
    };
    return columns;
}

}  // namespace naval
