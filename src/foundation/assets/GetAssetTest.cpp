/*
 * Tests how AssetBundleUpdate looks up assets: the built-in folder first, then the archive named
 * by the path map, with its dependencies. The fixture packs a small tree with AssetPacker, copies
 * it into a local folder and sets the static state by hand, so nothing is downloaded. That state
 * is shared by the whole process and is therefore reset before and after each test. The tests read
 * the outcome from the returned text, the number of cached archives, the rebind count and the log.
 */
#include <gtest/gtest.h>

#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/assets/AssetPacker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/TextAsset.h"

namespace naval {
namespace {

// A packed tree as the update leaves it: archives in the local folder, the
// path map and the current manifest set.
class GetAssetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AssetBundleUpdate::ResetStore();
        src.Write("common/Tex/Sea.txt", "sea");
        src.Write("fx/Effects/Splash.txt", "splash");
        src.Write("ships/Model/Ship.xml", "<GameObject name=\"Ship\"/>");
        src.Write("ships/Model/Sloop.txt", "sloop");
        src.Write("ships/Both.txt", "from the archive");
        // Gives "ships" two dependencies, listed in this order, while the other three folders have
        // none.
        src.Write("ships/.deps", "common\nfx\n");
        src.Write("lone/Lone.txt", "no folder");
        packed = AssetPacker::Pack(src.path(), server.path());
        ASSERT_TRUE(packed.ok) << packed.error;
        // The same path as in "ships" but with other text, so the text returned shows which source
        // answered.
        builtin.Write("Both.txt", "built in");
        std::filesystem::copy(server.path() / "Android", local.path(),
                              std::filesystem::copy_options::recursive);
        AssetBundleUpdate::LocalABPath = local.path().string() + "/";
        AssetBundleUpdate::InsideABPath = "file://" + inside.path().string() + "/";
        auto ab = AssetArchive::OpenFile(local.path() / "Android");
        AssetBundleUpdate::curConfig = AssetBundleManifest::FromArchive(*ab);
        std::vector<AssetPathData> list;
        std::ifstream in(local.path() / "PathData.txt");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        ASSERT_TRUE(AssetPathData::ParseList(text, list));
        // Maps for example "Model/Sloop" to the hash of the "ships" archive.
        for (const auto& e : list) AssetBundleUpdate::_assetNames[e.Path] = e.Hash;
        AssetBundleUpdate::shaderRebinder = [this](Object*) { ++rebinds; };
    }
    void TearDown() override {
        // The hook captures the fixture, so it must be cleared before the fixture goes away.
        AssetBundleUpdate::shaderRebinder = nullptr;
        AssetBundleUpdate::ResetStore();
    }
    std::string Text(std::string_view path) {
        auto* t = AssetBundleUpdate::GetAsset<TextAsset>(path);
        // The marker keeps a missing asset apart from one whose text is empty.
        return t ? t->text() : "<none>";
    }
    std::size_t Cached() const { return AssetBundleUpdate::memoryList.size(); }

    testing::LogCapture log;
    testing::TempDir src, server, local, inside, builtin;
    AssetPacker::Result packed;
    int rebinds = 0;
    // Declared after the folders because it takes builtin's path when it is built; it is also
    // destroyed before them.
    Engine engine{EngineConfig{builtin.path(), {}, nullptr}};
};

TEST_F(GetAssetTest, BuiltInFirstThenArchiveWithDependencies) {
    EXPECT_EQ(Text("Both"), "built in") << "the built-in folder wins";
    EXPECT_EQ(Cached(), 0u);

    EXPECT_EQ(Text("Model/Sloop"), "sloop");
    EXPECT_EQ(Cached(), 3u) << "the archive and its two dependencies";
    // Three archives were opened but only one rebind ran: dependencies are not re-bound on their
    // own.
    EXPECT_EQ(rebinds, 1);
    EXPECT_NE(AssetBundleUpdate::GetAsset<GameObject>("Model/Ship"), nullptr);
    EXPECT_EQ(rebinds, 1) << "a cached archive is not re-bound";

    // An archive first opened as a dependency is found in the cache later.
    EXPECT_EQ(Text("Tex/Sea"), "sea");
    EXPECT_EQ(Cached(), 3u);
    EXPECT_EQ(rebinds, 1);
    EXPECT_EQ(Text("Lone"), "no folder") << "a path without '/' is its own asset name";
    EXPECT_EQ(Cached(), 4u);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // Asked after the error count, since a path that is not found logs an error.
    EXPECT_EQ(Text("Model/Missing"), "<none>");
}

TEST_F(GetAssetTest, DependencyOpenedFirstThenAsMainArchive) {
    EXPECT_EQ(Text("Effects/Splash"), "splash");
    EXPECT_EQ(Cached(), 1u);
    EXPECT_EQ(Text("Model/Sloop"), "sloop");
    // One archive was cached already, so "ships" adds itself and "common": 1 + 2 = 3.
    EXPECT_EQ(Cached(), 3u);
    // One rebind for each archive opened as the main one: "fx" first, then "ships".
    EXPECT_EQ(rebinds, 2);
}

// An asset that may be absent (a scene without an object list) is asked for without an error.
TEST_F(GetAssetTest, HasAssetAnswersWithoutAnErrorLine) {
    EXPECT_TRUE(AssetBundleUpdate::HasAsset("Both"));
    EXPECT_TRUE(AssetBundleUpdate::HasAsset("Model/Sloop"));
    EXPECT_FALSE(AssetBundleUpdate::HasAsset("TxtTable/Scenes/MainIslands"));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(Cached(), 0u) << "asking opens no archive";
}

TEST_F(GetAssetTest, FailuresGiveNothing) {
    EXPECT_EQ(Text("Nowhere/At/All"), "<none>");
    EXPECT_TRUE(log.Has(LogType::Error, "本地无法找到：Nowhere/At/All 资源数据"));

    // The second dependency is missing: the first stays cached, the lookup fails.
    const auto deps = AssetBundleUpdate::curConfig->GetAllDependencies(packed.archives.at("ships"));
    ASSERT_EQ(deps.size(), 2u);
    // Gone from the local folder and not yet in the packaged one, so neither place can supply it.
    std::filesystem::remove(local.path() / deps[1]);
    EXPECT_EQ(Text("Model/Sloop"), "<none>");
    EXPECT_EQ(Cached(), 1u);
    EXPECT_TRUE(AssetBundleUpdate::memoryList.count(deps[0]));

    // Found in the packaged folder when missing locally.
    std::filesystem::copy_file(server.path() / "Android" / deps[1], inside.path() / deps[1]);
    // The earlier failure is not remembered: the same lookup succeeds once the file can be found.
    EXPECT_EQ(Text("Model/Sloop"), "sloop");
    EXPECT_EQ(Cached(), 3u);

    // Must come last, as without a manifest even "Lone", which has no dependencies, is not loaded.
    AssetBundleUpdate::curConfig.reset();
    EXPECT_EQ(Text("Lone"), "<none>");
    EXPECT_TRUE(log.Has(LogType::Error, "本地无资源配置文件"));
}

TEST_F(GetAssetTest, CorruptLocalArchiveIsReportedAndGivesNothing) {
    const std::string lone = packed.archives.at("lone");
    // Only the bytes change; the file is still found under its name, so the failure comes from
    // reading it.
    std::ofstream(local.path() / lone, std::ios::binary | std::ios::trunc) << "NAVALAB1 not really";
    EXPECT_EQ(Text("Lone"), "<none>");
    EXPECT_TRUE(log.Has(LogType::Error, lone));
}

}  // namespace
}  // namespace naval
