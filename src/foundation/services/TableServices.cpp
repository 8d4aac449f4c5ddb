/*
 * Connects the sound managers, DataUtil and CommonFunc to the data tables and to asset lookup by
 * installing callbacks in them. Connect sets the table hooks at once but leaves the asset lookup
 * and the table parsing to the assetsReady callback, which runs both in that order. Disconnect
 * empties the same hooks.
 */
#include "foundation/services/TableServices.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/CommonFunc.h"
#include "foundation/DataUtil.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/audio/SoundServices.h"
#include "foundation/tables/GameMusicTableInfo.h"
#include "foundation/tables/ITableManager.h"
#include "foundation/tables/NarratorTable.h"
#include "foundation/tables/RoleNameTableItem.h"
#include "foundation/tables/TableCell.h"
#include "foundation/tables/TableRegistry.h"
#include "foundation/tables/TableSource.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {
// Copies the row into the sound side's own type, so that code there need not know the table
// classes.
GameMusicRow MusicRow(const GameMusicTableInfo& r) {
    GameMusicRow out;
    out.MusicTable_Index = r.MusicTable_Index;
    out.MusicTable_Type = r.MusicTable_Type;
    out.MusicTable_Checkpoint = r.MusicTable_Checkpoint;
    out.MusicTable_Path = r.MusicTable_Path;
    out.MusicTable_Loop = r.MusicTable_Loop;
    out.MusicTable_2D = r.MusicTable_2D;
    return out;
}

Object* AssetLookup(std::string_view path) {
    return AssetBundleUpdate::GetAsset(path);
}
}  // namespace

void TableServices::Connect() {
    SoundServices& sound = SoundServices::Instance();
    sound.gameMusicRow = [](int id) -> std::optional<GameMusicRow> {
        // An id without a row gives a null pointer here and an empty optional to the caller.
        const GameMusicTableInfo* r = GameMusicTableMgr::Instance().GetItem(id);
        if (!r) return std::nullopt;
        return MusicRow(*r);
    };
    sound.gameMusicRows = [](std::string_view checkpoint) {
        std::vector<GameMusicRow> rows;
        // The checkpoint must match exactly. Rows keep their table order, and an unknown
        // checkpoint gives an empty list.
        for (const GameMusicTableInfo& r : GameMusicTableMgr::Instance().GetAllItem())
            if (r.MusicTable_Checkpoint == checkpoint) rows.push_back(MusicRow(r));
        return rows;
    };
    sound.narratorRows = [] {
        std::vector<NarratorRow> rows;
        for (const NarratorTable& r : NarratorTableMgr::Instance().GetAllItem())
            rows.push_back(
                {r.NarratorTable_Index, r.NarratorTable_Time, r.NarratorTable_Type, r.NarratorTable_ID});
        return rows;
    };

    DataUtil::SetRoleNameRows([] {
        std::vector<RoleNameRow> rows;
        for (const RoleNameTableItem& r : RoleNameTableManager::Instance().GetAllItem())
            rows.push_back({r.Surname, r.Forename});
        return rows;
    });
    DataUtil::SetIntParser([](std::string_view text, int& out) { return TableCell::ToInt32(text, out); });

    // The lookup must be switched before the warming: a table parsed first would have read from
    // the earlier source.
    AssetBundleUpdate::assetsReady = [] {
        UseAssetLookup();
        WarmTables();
    };
}

void TableServices::UseAssetLookup() {
    TableSource::Set([](std::string_view path) { return AssetLookup(path); });
    CommonFunc::SetAssetLookup([](std::string_view path) { return AssetLookup(path); });
}

std::size_t TableServices::WarmTables() {
    // The clock starts before TableRegistry::All, so any loading done inside that call is part of
    // the reported time.
    const auto start = std::chrono::steady_clock::now();
    std::size_t loaded = 0;
    const std::vector<ITableManager*>& all = TableRegistry::All();
    for (const ITableManager* m : all) loaded += m->Loaded() ? 1 : 0;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char took[32];
    // One decimal place: 12.34 ms is logged as "12.3".
    std::snprintf(took, sizeof took, "%.1f", ms);
    const std::string line = "Tables: " + std::to_string(loaded) + " of " + std::to_string(all.size()) +
                             " tables ready in " + took + " ms";
    // With 37 of 38 tables loaded the line goes out as an error, but the function still returns 37
    // and leaves the decision to its caller.
    if (loaded == all.size())
        Debug::Log(line);
    else
        Debug::LogError(line + "; the others are missing or unreadable");
    return loaded;
}

// The hooks live in shared state, so whatever is left installed would still be in force for the
// next test.
void TableServices::Disconnect() {
    SoundServices& sound = SoundServices::Instance();
    sound.gameMusicRow = nullptr;
    sound.gameMusicRows = nullptr;
    sound.narratorRows = nullptr;
    DataUtil::SetRoleNameRows({});
    DataUtil::SetIntParser({});
    AssetBundleUpdate::assetsReady = nullptr;
    TableSource::Set({});
    CommonFunc::SetAssetLookup({});
}

}  // namespace naval
