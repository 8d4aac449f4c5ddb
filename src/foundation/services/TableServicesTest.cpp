#include "foundation/services/TableServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/assets/AssetPacker.h"
#include "foundation/tables/ITableManager.h"
#include "foundation/tables/TableRegistry.h"
#include "foundation/tables/TableSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

namespace fs = std::filesystem;

fs::path DataDir() {
    const char* src = std::getenv("NAVAL_SOURCE_DIR");
    return fs::path(src ? src : ".") / "data";
}

// Every table's rows as text, read through the current TableSource.
std::map<std::string, std::vector<std::string>> ReadAllTables(const std::vector<std::string>& names) {
    std::map<std::string, std::vector<std::string>> rows;
    for (const std::string& name : names) {
        auto m = TableRegistry::Load(name);
        if (!m || !m->Loaded()) continue;
        for (std::size_t i = 0; i < m->ItemCount(); ++i) rows[name].push_back(m->RowText(i));
    }
    return rows;
}

// The sample tables packed by the asset packer: the map grid in an archive of
// its own, the other tables in a second one.
class PackedTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AssetBundleUpdate::ResetStore();
        fs::create_directories(src.path() / "tables" / "TxtTable");
        fs::copy(DataDir() / "TxtTable", src.path() / "tables" / "TxtTable", fs::copy_options::recursive);
        fs::create_directories(src.path() / "maps" / "TxtTable");
        fs::rename(src.path() / "tables" / "TxtTable" / "Scenes",
                   src.path() / "maps" / "TxtTable" / "Scenes");
        packed = AssetPacker::Pack(src.path(), server.path());
        ASSERT_TRUE(packed.ok) << packed.error;
        ASSERT_EQ(packed.archives.size(), 2u);
        // The table names from the files, so that no shared table instance is made here.
        for (const auto& e : fs::recursive_directory_iterator(DataDir() / "TxtTable"))
            if (e.path().extension() == ".txt")
                names.push_back(
                    e.path().lexically_relative(DataDir() / "TxtTable").replace_extension().string());
        {
            Engine builtIn{EngineConfig{DataDir(), {}, nullptr}};
            original = ReadAllTables(names);
        }
        ASSERT_EQ(names.size(), 38u);
        ASSERT_EQ(original.size(), 38u);
    }
    void TearDown() override {
        TableServices::Disconnect();
        AssetBundleUpdate::ResetStore();
    }

    testing::LogCapture log;
    testing::TempDir src, server, empty, data;
    AssetPacker::Result packed;
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::string>> original;
};

TEST_F(PackedTablesTest, ArchivedTablesLoadThroughGetAssetToIdenticalRows) {
    // As the update leaves the store: archives, manifest and path map in the local folder.
    const fs::path local = server.path() / "Android";
    AssetBundleUpdate::LocalABPath = local.string() + "/";
    auto manifest = AssetArchive::OpenFile(local / "Android");
    ASSERT_NE(manifest, nullptr);
    AssetBundleUpdate::curConfig = AssetBundleManifest::FromArchive(*manifest);
    std::ifstream in(local / "PathData.txt");
    const std::string pathMap((std::istreambuf_iterator<char>(in)), {});
    std::vector<AssetPathData> list;
    ASSERT_TRUE(AssetPathData::ParseList(pathMap, list));
    for (const AssetPathData& e : list) AssetBundleUpdate::_assetNames[e.Path] = e.Hash;

    Engine engine{EngineConfig{empty.path(), {}, nullptr}};  // nothing built in: only the archives
    EXPECT_EQ(TableSource::Find("TxtTable/Tips"), nullptr);
    TableServices::UseAssetLookup();
    const auto archived = ReadAllTables(names);
    ASSERT_EQ(archived.size(), 38u);
    for (const std::string& name : names) EXPECT_EQ(archived.at(name), original.at(name)) << name;
    EXPECT_EQ(AssetBundleUpdate::memoryList.size(), 2u) << "both archives opened, each once";
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// A second start: the archives are local, no asset server. The update's end
// points the tables at GetAsset and parses them all before "Main Scene" loads.
TEST_F(PackedTablesTest, UpdateEndWarmsTheTablesBeforeMainScene) {
    fs::create_directories(data.path() / "AssetBundles" / "Android");
    fs::copy(server.path() / "Android", data.path() / "AssetBundles" / "Android",
             fs::copy_options::recursive);
    TableServices::Connect();
    EngineConfig config{empty.path(), data.path(), nullptr};
    config.streamingAssetsDir = empty.path();
    Engine engine(config);
    bool warmedFirst = false;
    bool tablesFromArchives = false;
    engine.sceneManager().RegisterScene("Main Scene", [&](Scene&) {
        warmedFirst = log.Has(LogType::Log, "Tables: 38 of 38 tables ready in ");
        tablesFromArchives = TableSource::Find("TxtTable/Tips") != nullptr;
    });
    engine.sceneManager().RegisterScene("Update", [&](Scene&) {
        auto* up = GameObject::Create("AssetBundleUpdate")->AddComponent<AssetBundleUpdate>();
        up->dataFolder = data.path().string();
    });
    engine.sceneManager().LoadScene("Update");
    for (int frame = 0; frame < 50 && engine.sceneManager().activeSceneName() != "Main Scene"; ++frame)
        engine.Tick(0.016f);
    ASSERT_EQ(engine.sceneManager().activeSceneName(), "Main Scene");
    EXPECT_TRUE(warmedFirst);
    for (const ITableManager* m : TableRegistry::All()) EXPECT_TRUE(m->Loaded()) << m->TableName();
    EXPECT_TRUE(tablesFromArchives);
    EXPECT_FALSE(log.Has(LogType::Error, "Tables:"));
}

}  // namespace
}  // namespace naval
