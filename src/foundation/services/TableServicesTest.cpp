/*
 * Tests the table hooks in two settings. PackedTablesTest packs the sample tables into archives
 * and checks that they give the same rows as the plain files, first with a store filled by hand
 * and then through a whole update run. ConnectedServicesTest calls Connect and compares what the
 * sound hooks and DataUtil return with the tables themselves. Both fixtures disconnect in teardown
 * because the hooks and the asset store are shared between tests.
 */
#include "foundation/services/TableServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/CommonFunc.h"
#include "foundation/DataUtil.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/assets/AssetPacker.h"
#include "foundation/audio/LoadSound.h"
#include "foundation/audio/SoundServices.h"
#include "foundation/tables/GameMusicTableInfo.h"
#include "foundation/tables/ITableManager.h"
#include "foundation/tables/NarratorTable.h"
#include "foundation/tables/RoleNameTableItem.h"
#include "foundation/tables/TableRegistry.h"
#include "foundation/tables/TableSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

namespace fs = std::filesystem;

// Without NAVAL_SOURCE_DIR the data folder is looked for under the current directory.
fs::path DataDir() {
    const char* src = std::getenv("NAVAL_SOURCE_DIR");
    return fs::path(src ? src : ".") / "data";
}

// Every table's rows as text, read through the current TableSource.
std::map<std::string, std::vector<std::string>> ReadAllTables(const std::vector<std::string>& names) {
    std::map<std::string, std::vector<std::string>> rows;
    for (const std::string& name : names) {
        auto m = TableRegistry::Load(name);
        // A table that fails to load gets no entry, and neither does one without rows. The size of
        // the map therefore counts the tables that loaded with at least one row.
        if (!m || !m->Loaded()) continue;
        for (std::size_t i = 0; i < m->ItemCount(); ++i) rows[name].push_back(m->RowText(i));
    }
    return rows;
}

// The sample tables packed by the asset packer: the map grid in an archive of
// its own, the other tables in a second one, a window template in a third.
class PackedTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AssetBundleUpdate::ResetStore();
        fs::create_directories(src.path() / "tables" / "TxtTable");
        fs::copy(DataDir() / "TxtTable", src.path() / "tables" / "TxtTable", fs::copy_options::recursive);
        fs::create_directories(src.path() / "maps" / "TxtTable");
        // Moving Scenes under maps puts the map grid in an archive of its own; both folders lie in
        // src, so a rename is enough.
        fs::rename(src.path() / "tables" / "TxtTable" / "Scenes",
                   src.path() / "maps" / "TxtTable" / "Scenes");
        src.Write("ui/UI/Prefab/Probe.xml", "<GameObject name=\"Probe\"/>");
        packed = AssetPacker::Pack(src.path(), server.path());
        ASSERT_TRUE(packed.ok) << packed.error;
        // One archive for each of the folders tables, maps and ui.
        ASSERT_EQ(packed.archives.size(), 3u);
        // The table names from the files, so that no shared table instance is made here.
        for (const auto& e : fs::recursive_directory_iterator(DataDir() / "TxtTable"))
            if (e.path().extension() == ".txt")
                names.push_back(
                    e.path().lexically_relative(DataDir() / "TxtTable").replace_extension().string());
        {
            // This engine reads the plain data files to get the reference rows. The block ends it
            // before a test makes its own engine.
            Engine builtIn{EngineConfig{DataDir(), {}, nullptr}};
            original = ReadAllTables(names);
        }
        ASSERT_EQ(names.size(), 38u);
        // Together with the count of names this shows that every table has reference rows, so the
        // original.at(name) calls later cannot miss.
        ASSERT_EQ(original.size(), 38u);
    }
    void TearDown() override {
        TableServices::Disconnect();
        AssetBundleUpdate::ResetStore();
    }

    testing::LogCapture log;
    // src holds the files to pack and server the packed result; empty stands in where an engine
    // must find no assets, and data is the writable folder of the update run.
    testing::TempDir src, server, empty, data;
    AssetPacker::Result packed;
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::string>> original;
};

TEST_F(PackedTablesTest, ArchivedTablesLoadThroughGetAssetToIdenticalRows) {
    // As the update leaves the store: archives, manifest and path map in the local folder.
    const fs::path local = server.path() / "Android";
    AssetBundleUpdate::LocalABPath = local.string() + "/";
    // The manifest archive has the same name as the folder it lies in, hence Android inside
    // Android.
    auto manifest = AssetArchive::OpenFile(local / "Android");
    ASSERT_NE(manifest, nullptr);
    AssetBundleUpdate::curConfig = AssetBundleManifest::FromArchive(*manifest);
    std::ifstream in(local / "PathData.txt");
    const std::string pathMap((std::istreambuf_iterator<char>(in)), {});
    std::vector<AssetPathData> list;
    ASSERT_TRUE(AssetPathData::ParseList(pathMap, list));
    // Fills the map from asset path to hash by hand, since no update runs in this test.
    for (const AssetPathData& e : list) AssetBundleUpdate::_assetNames[e.Path] = e.Hash;

    Engine engine{EngineConfig{empty.path(), {}, nullptr}};  // nothing built in: only the archives
    // Both lookups must fail before UseAssetLookup; otherwise the later successes would not prove
    // that the data came from the archives.
    EXPECT_EQ(TableSource::Find("TxtTable/Tips"), nullptr);
    EXPECT_EQ(CommonFunc::LoadResources("UI/Prefab/Probe"), nullptr);
    TableServices::UseAssetLookup();
    const auto archived = ReadAllTables(names);
    ASSERT_EQ(archived.size(), 38u);
    for (const std::string& name : names) EXPECT_EQ(archived.at(name), original.at(name)) << name;
    // There are three archives, but the count is taken before the probe is loaded, so the one with
    // the window template is still closed. Moving this check below the probe would change the
    // number.
    EXPECT_EQ(AssetBundleUpdate::memoryList.size(), 2u) << "both table archives opened, each once";
    const GameObject* probe = CommonFunc::LoadResources("UI/Prefab/Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->name(), "Probe");
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// A second start: the archives are local, no asset server. The update's end
// points the tables at GetAsset and parses them all before "Main Scene" loads.
TEST_F(PackedTablesTest, UpdateEndWarmsTheTablesBeforeMainScene) {
    fs::create_directories(data.path() / "AssetBundles" / "Android");
    // Puts the archives where an earlier update would have left them, under the folder that the
    // update component gets as its dataFolder.
    fs::copy(server.path() / "Android", data.path() / "AssetBundles" / "Android",
             fs::copy_options::recursive);
    TableServices::Connect();
    EngineConfig config{empty.path(), data.path(), nullptr};
    // With both the data and the streaming folder empty, the copied archives are the one place the
    // tables can come from.
    config.streamingAssetsDir = empty.path();
    Engine engine(config);
    bool warmedFirst = false;
    bool tablesFromArchives = false;
    engine.sceneManager().RegisterScene("Main Scene", [&](Scene&) {
        // Both flags are taken while Main Scene is loading. A check after the loop could show that
        // the tables were warmed, but not that it happened first. The text stops before the time
        // taken, which differs from run to run.
        warmedFirst = log.Has(LogType::Log, "Tables: 38 of 38 tables ready in ");
        tablesFromArchives = TableSource::Find("TxtTable/Tips") != nullptr;
    });
    engine.sceneManager().RegisterScene("Update", [&](Scene&) {
        auto* up = GameObject::Create("AssetBundleUpdate")->AddComponent<AssetBundleUpdate>();
        up->dataFolder = data.path().string();
    });
    engine.sceneManager().LoadScene("Update");
    // The limit of 50 frames, 0.8 seconds of engine time, turns an update that never finishes into
    // a failed assertion instead of a hang.
    for (int frame = 0; frame < 50 && engine.sceneManager().activeSceneName() != "Main Scene"; ++frame)
        engine.Tick(0.016f);
    ASSERT_EQ(engine.sceneManager().activeSceneName(), "Main Scene");
    EXPECT_TRUE(warmedFirst);
    for (const ITableManager* m : TableRegistry::All()) EXPECT_TRUE(m->Loaded()) << m->TableName();
    EXPECT_TRUE(tablesFromArchives);
    // WarmTables starts its error line with the same "Tables:" as its success line, so the log
    // type is what tells them apart.
    EXPECT_FALSE(log.Has(LogType::Error, "Tables:"));
}

// The sound managers, DataUtil and CommonFunc read the real tables once connected.
class ConnectedServicesTest : public ::testing::Test {
  protected:
    // No asset update runs in these tests, so assetsReady is not called; what they exercise is the
    // set of hooks that Connect installs directly.
    void SetUp() override { TableServices::Connect(); }
    void TearDown() override { TableServices::Disconnect(); }
    testing::LogCapture log;
    Engine engine{EngineConfig{DataDir(), {}, nullptr}};
};

TEST_F(ConnectedServicesTest, SoundRowsComeFromTheTablesAndEveryClipExists) {
    const SoundServices& sound = SoundServices::Instance();
    const auto& table = GameMusicTableMgr::Instance().GetAllItem();
    ASSERT_FALSE(table.empty());
    // Each checkpoint's rows are the table's rows of that checkpoint, in table order; together
    // they are every row.
    std::map<std::string, std::vector<const GameMusicTableInfo*>> byCheckpoint;
    // The pointers refer into the table's own rows and keep table order, so they can be compared
    // by index below.
    for (const GameMusicTableInfo& r : table) byCheckpoint[r.MusicTable_Checkpoint].push_back(&r);
    // With a single checkpoint a hook that ignored its argument would pass as well.
    ASSERT_GT(byCheckpoint.size(), 2u) << "the sample table has rows of several checkpoints";
    EXPECT_TRUE(sound.gameMusicRows("NoSuchScene").empty());
    for (const auto& [checkpoint, want] : byCheckpoint) {
        const std::vector<GameMusicRow> music = sound.gameMusicRows(checkpoint);
        // Equal sizes are required before the loop, which indexes both lists with the same
        // counter.
        ASSERT_EQ(music.size(), want.size()) << "checkpoint \"" << checkpoint << "\"";
        for (std::size_t i = 0; i < music.size(); ++i) {
            EXPECT_EQ(music[i].MusicTable_Index, want[i]->MusicTable_Index);
            EXPECT_EQ(music[i].MusicTable_Checkpoint, checkpoint);
            EXPECT_EQ(music[i].MusicTable_Path, want[i]->MusicTable_Path);
            // Each path in the table must also lead to a clip that loads, so a misspelt path in
            // the data fails here with its row number.
            EXPECT_NE(LoadSound::GetClip(music[i].MusicTable_Path), nullptr)
                << "GameMusic row " << music[i].MusicTable_Index << ": no clip " << music[i].MusicTable_Path;
        }
    }
    const std::optional<GameMusicRow> warBlood = sound.gameMusicRow(5);
    ASSERT_TRUE(warBlood.has_value());
    EXPECT_EQ(warBlood->MusicTable_Path, "Music/BGM_WarBlood");
    EXPECT_FALSE(warBlood->MusicTable_Loop);
    // An id that is not in the table gives an empty optional and no error line, as the count at
    // the end of the test confirms.
    EXPECT_FALSE(sound.gameMusicRow(99999).has_value());

    const std::vector<NarratorRow> cues = sound.narratorRows();
    const auto& narrator = NarratorTableMgr::Instance().GetAllItem();
    ASSERT_EQ(cues.size(), narrator.size());
    for (std::size_t i = 0; i < cues.size(); ++i) {
        EXPECT_EQ(cues[i].Key, narrator[i].NarratorTable_Index);
        EXPECT_EQ(cues[i].NarratorTable_Time, narrator[i].NarratorTable_Time);
        EXPECT_EQ(cues[i].NarratorTable_Type, narrator[i].NarratorTable_Type);
        // For cues of type 1 the ID is the index of a music row, which must exist; the IDs of
        // other types are not checked.
        if (cues[i].NarratorTable_Type == 1) {
            EXPECT_TRUE(sound.gameMusicRow(cues[i].NarratorTable_ID).has_value()) << "cue " << cues[i].Key;
        }
    }
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(ConnectedServicesTest, DataUtilUsesTheTableIntegersAndRoleNames) {
    // The table conversion allows blanks around a number, as item lists are written.
    std::vector<int> ids;
    // Splitting at the bar leaves " 5001" and "5006 ", so one number has a leading and the other a
    // trailing blank.
    EXPECT_TRUE(DataUtil::SetArray(" 5001|5006 ", ids));
    EXPECT_EQ(ids, (std::vector<int>{5001, 5006}));
    // The "x" is not a number: the call returns false and logs the one error counted at the end of
    // the test.
    EXPECT_FALSE(DataUtil::SetArray("1|x", ids));

    // A fixed seed makes the ten names the same on each run.
    std::mt19937 random(11);
    const auto& rows = RoleNameTableManager::Instance().GetAllItem();
    for (int i = 0; i < 10; ++i) {
        const std::string name = DataUtil::CreateName(random);
        const bool known = std::any_of(rows.begin(), rows.end(), [&](const RoleNameTableItem& r) {
            // Searching backwards from position 0 can match nowhere but at the start, so this
            // tests for a prefix. An empty surname would fit every name and is left out.
            return !r.Surname.empty() && name.rfind(r.Surname, 0) == 0;
        });
        EXPECT_TRUE(known) << name;
    }
    // The manager's own form draws the same way.
    std::size_t next = 0;
    // Replaces the random source by a counter: successive draws give 0, 1, 2 and so on, each
    // reduced modulo the number of choices.
    const auto draw = [&](std::size_t n) { return next++ % n; };
    const std::string viaTable = RoleNameTableManager::Instance().CreateName(draw);
    // The counter starts again from 0, so both forms get the same draws and must build the same
    // name.
    next = 0;
    EXPECT_EQ(DataUtil::CreateName(draw), viaTable);
    EXPECT_EQ(log.Count(LogType::Error), 1) << "only the bad integer";
}

}  // namespace
}  // namespace naval
