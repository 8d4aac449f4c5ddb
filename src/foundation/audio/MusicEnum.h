/*
 * Names two separate sets of sound ids as unscoped enums based on int, so a name can be passed
 * wherever a plain int is expected. Each value is written out, so adding a name in between does
 * not shift the others.
 */
#pragma once

namespace naval {

// "GameMusic" row ids that code names.
enum MusicEnum : int {
    MusicEnum_Null = -1,
    MusicEnum_WarBase = 4,
    MusicEnum_WarBlood = 5,
    MusicEnum_Effect_Success = 6,
    MusicEnum_Effect_Defeat = 7,
    MusicEnum_Effect_LevelUp = 8,
    MusicEnum_Effect_AddMoney = 9,
    MusicEnum_Effect_Buy = 10,
    MusicEnum_Effect_Revive = 11,
    MusicEnum_Effect_Hero_Die = 12,
    MusicEnum_Effect_Soldier_Die = 13,
    MusicEnum_Effect_Architecture_Die = 14,
    MusicEnum_Effect_Attack = 15,
    MusicEnum_Effect_Retreat = 16,
    MusicEnum_Effect_Collection = 17,
};

// Interface sounds.
enum UIMusicEnum : int {
    UIMusic_Null = -1,
    UIMusic_SKillLoading = 100,
    UIMusic_Btn0 = 101,
    UIMusic_Btn1 = 102,
};

}  // namespace naval
