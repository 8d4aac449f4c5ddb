#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector3.h"

namespace naval {

// A "GameMusic" row, the columns the sound code reads.
struct GameMusicRow {
    int MusicTable_Index = 0;
    int MusicTable_Type = 0;  // 0 music, 1 effect
    std::string MusicTable_Checkpoint;
    std::string MusicTable_Path;
    bool MusicTable_Loop = false;
    int MusicTable_2D = 0;  // 0 plays in 2D, 1 at a position
};

// A "NarratorTable" row, the columns the narrator reads.
struct NarratorRow {
    int Key = 0;
    int NarratorTable_Time = 0;  // ms after the start
    int NarratorTable_Type = 0;  // 1 plays a sound
    int NarratorTable_ID = 0;    // "GameMusic" row id
};

// Unit sub-types the death sounds tell apart.
enum class SoundUnitSubType : int { Monster = 3, Tower = 4, Port = 5, Base = 6, Soldier = 7 };

// What the sounds need to know of a battle role.
struct SoundRole {
    int Index = 0;  // the role index positional effects carry
    int PlayerID = 0;
    int Camp = 0;
    bool HasUnit = true;
    int SubType = 0;  // the unit's sub-type
    int Quality = 0;  // Quality of the unit's base row
    Vector3 Position{};
};

// What the sound managers ask of the tables and the battle. The tables and
// the battle install these; an empty one means "not there": no rows, no role.
struct SoundServices {
    std::function<std::optional<GameMusicRow>(int)> gameMusicRow;
    // The "GameMusic" rows of one checkpoint (a scene name) in table order. The music asks on
    // every frame while nothing plays, so only those few rows are handed over, never the table.
    std::function<std::vector<GameMusicRow>(std::string_view checkpoint)> gameMusicRows;
    // Every "NarratorTable" row in table order.
    std::function<std::vector<NarratorRow>()> narratorRows;
    std::function<std::optional<SoundRole>(int roleId)> findRole;
    // The local player's id in the room information and his camp.
    std::function<int()> localPlayerId;
    std::function<int()> localCamp;
    // The battle result: 1 won, 2 lost, 0 none.
    std::function<int()> battleResult;
    // Init of the tutorial's guide manager.
    std::function<void()> noviceGuideInit;

    static SoundServices& Instance();
};

}  // namespace naval
