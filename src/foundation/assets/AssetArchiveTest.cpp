#include "foundation/assets/AssetArchive.h"

#include <gtest/gtest.h>
#include <zstd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "foundation/assets/AssetBundleManifest.h"
#include "foundation/assets/AssetNames.h"
#include "foundation/assets/AssetPacker.h"
#include "foundation/assets/Sha256.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/TextAsset.h"

namespace naval {
namespace {

// A valid archive frame around an arbitrary payload (for the corrupt-index cases).
std::string PackRaw(const std::string& payload) {
    std::string frame(ZSTD_compressBound(payload.size()), '\0');
    frame.resize(ZSTD_compress(frame.data(), frame.size(), payload.data(), payload.size(), 1));
    return std::string(AssetArchive::kMagic) + frame;
}

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(AssetArchiveTest, RoundTripAndLoadAsEngineObjects) {
    const std::string bytes = AssetArchive::Pack(
        {{"Unit", "txt", "id\tname\n"}, {"Blob", "bytes", std::string("\0\1\2", 3)}, {"Empty", "txt", ""}});
    auto a = AssetArchive::FromBytes(bytes, "mem");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->names(), (std::vector<std::string>{"Blob", "Empty", "Unit"}));
    std::string raw;
    ASSERT_TRUE(a->Read("Blob", raw));
    EXPECT_EQ(raw, std::string("\0\1\2", 3));
    auto* t = dynamic_cast<TextAsset*>(a->LoadAsset("Unit"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), "id\tname\n");
    EXPECT_EQ(a->LoadAsset("Unit"), t);
    EXPECT_EQ(a->LoadAsset("Missing"), nullptr);
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(AssetArchiveTest, CorruptArchivesAreRejectedWithAnErrorLine) {
    testing::LogCapture log;
    const std::string good = AssetArchive::Pack({{"A", "txt", "hello"}});
    auto withPayload = PackRaw;
    std::string outside;
    outside += std::string("\x01\x00\x00\x00", 4) + std::string("\x01\x00", 2) + "A" + std::string("\x00", 1);
    outside += std::string("\x00\x00\x00\x00\x00\x00\x00\x00", 8) +
               std::string("\xff\x00\x00\x00\x00\x00\x00\x00", 8);
    std::string dup;
    dup += std::string("\x02\x00\x00\x00", 4);
    for (int i = 0; i < 2; ++i)
        dup += std::string("\x01\x00", 2) + "A" + std::string("\x00", 1) + std::string(8, '\0') +
               std::string(8, '\0');
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "not an asset archive"},
        {"wrong magic", "NAVALAB2" + good.substr(8), "not an asset archive"},
        {"cut short", good.substr(0, good.size() / 2), "compress"},
        {"garbage frame", "NAVALAB1garbagegarbage", "compress"},
        {"huge count", withPayload(std::string("\xff\xff\xff\x7f", 4)), "entry count"},
        {"short index", withPayload(std::string("\x01\x00\x00\x00\x05\x00", 6)), "cut short"},
        {"outside", withPayload(outside), "outside"},
        {"duplicate", withPayload(dup), "twice"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssetArchive::FromBytes(c.bytes, c.what), nullptr) << c.what;
        EXPECT_TRUE(log.Has(LogType::Error, c.error)) << c.what;
        EXPECT_TRUE(log.Has(LogType::Error, c.what)) << "names the archive: " << c.what;
    }
}

TEST(AssetArchiveTest, SafeNamesStayInsideTheFolder) {
    for (const char* ok : {"abc.Android", "Android", "Android.manifest", "PathData.txt", "a-b_c.9"})
        EXPECT_TRUE(IsSafeArchiveName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc", "a b", "é", "x\n"})
        EXPECT_FALSE(IsSafeArchiveName(bad)) << bad;
}

TEST(AssetPackerTest, BuildsArchivesManifestAndPathMap) {
    testing::TempDir in, out;
    in.Write("common/Shaders/Sea.txt", "sea");
    in.Write("ships/Model/Ship.xml", "<GameObject name=\"Ship\"/>");
    in.Write("ships/.deps", "common\n");
    in.Write("ui/UI/Prefab/Dock.xml", "<GameObject name=\"Dock\"/>");
    in.Write("ui/.deps", "ships\n");
    in.Write("NoticeData.xml", "<NoticeData/>");
    const AssetPacker::Result r = AssetPacker::Pack(in.path(), out.path());
    ASSERT_TRUE(r.ok) << r.error;
    const auto dir = out.path() / "Android";
    for (const auto& [folder, file] : r.archives) {
        const std::string bytes = Slurp(dir / file);
        EXPECT_EQ(Sha256Hex(bytes) + ".Android", file) << folder;
    }
    auto ma = AssetArchive::OpenFile(dir / "Android");
    ASSERT_NE(ma, nullptr);
    auto m = AssetBundleManifest::FromArchive(*ma);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetAllAssetBundles().size(), 3u);
    EXPECT_EQ(m->GetAllDependencies(r.archives.at("ui")),
              (std::vector<std::string>{r.archives.at("common"), r.archives.at("ships")}));
    EXPECT_TRUE(m->GetAllDependencies(r.archives.at("common")).empty());
    const auto paths = nlohmann::json::parse(Slurp(dir / "PathData.txt"));
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0]["Path"], "Model/Ship");
    EXPECT_EQ(paths[0]["Hash"].get<std::string>() + ".Android", r.archives.at("ships"));
    EXPECT_TRUE(std::filesystem::exists(out.path() / "NoticeData.xml"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Android.manifest"));
}

TEST(AssetPackerTest, RefusesAmbiguousInput) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* error;
    } cases[] = {
        {"same name twice", {{"a/X/Ship.txt", ""}, {"a/Y/Ship.txt", ""}}, "two assets named"},
        {"same path in two", {{"a/X/Ship.txt", ""}, {"b/X/Ship.txt", ""}}, "in both"},
        {"cycle", {{"a/x.txt", ""}, {"a/.deps", "b"}, {"b/y.txt", ""}, {"b/.deps", "a"}}, "cycle"},
        {"unknown dep", {{"a/x.txt", ""}, {"a/.deps", "zzz"}}, "unknown dependency"},
    };
    for (const auto& c : cases) {
        testing::TempDir in, out;
        for (const auto& [p, content] : c.files) in.Write(p, content);
        const AssetPacker::Result r = AssetPacker::Pack(in.path(), out.path());
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(AssetManifestTest, UnsafeNamesAreRefusedOneByOne) {
    testing::LogCapture log;
    auto m = AssetBundleManifest::FromJson(
        R"({"archives": [{"name": "a.Android", "dependencies": []},
                         {"name": "../../evil", "dependencies": []},
                         {"name": "b.Android", "dependencies": ["../x"]},
                         {"name": "c.Android", "dependencies": ["a.Android"]}]})",
        "test");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetAllAssetBundles(), (std::vector<std::string>{"a.Android", "c.Android"}));
    EXPECT_TRUE(log.Has(LogType::Error, "refused archive name \"../../evil\""));
    EXPECT_TRUE(log.Has(LogType::Error, "refused archive name \"../x\""));
    EXPECT_EQ(AssetBundleManifest::FromJson("[1]", "test"), nullptr);
}

}  // namespace
}  // namespace naval
