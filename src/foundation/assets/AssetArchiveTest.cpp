/*
 * Checks the archive format, the packer that builds a folder of archives, and the manifest that
 * ties them together. Archive tests send entries through Pack and FromBytes, then wrap
 * hand-written payloads in real zstd frames to plant a chosen defect in the index. A refused
 * archive must give null and log an error line that names it. The packer tests write a small tree
 * into temporary folders, pack it and read the result back through the archive and manifest
 * classes, so they lean on the reader tested above them.
 */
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
    // The one-shot call knows the whole input and records its size in the frame header;
    // PackRawUnsized below exists to avoid just that.
    frame.resize(ZSTD_compress(frame.data(), frame.size(), payload.data(), payload.size(), 1));
    return std::string(AssetArchive::kMagic) + frame;
}

std::string Slurp(const std::filesystem::path& p) {
    // Binary mode keeps the bytes exactly as written, which the hash comparison in the packer test
    // depends on.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(AssetArchiveTest, RoundTripAndLoadAsEngineObjects) {
    // Blob is built with an explicit length because it starts with a zero byte; as a plain literal
    // it would come out empty.
    const std::string bytes = AssetArchive::Pack(
        {{"Unit", "txt", "id\tname\n"}, {"Blob", "bytes", std::string("\0\1\2", 3)}, {"Empty", "txt", ""}});
    auto a = AssetArchive::FromBytes(bytes, "mem");
    ASSERT_NE(a, nullptr);
    // Sorted by name, not in the order packed, because the index is a map.
    EXPECT_EQ(a->names(), (std::vector<std::string>{"Blob", "Empty", "Unit"}));
    std::string raw;
    ASSERT_TRUE(a->Read("Blob", raw));
    EXPECT_EQ(raw, std::string("\0\1\2", 3));
    auto* t = dynamic_cast<TextAsset*>(a->LoadAsset("Unit"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), "id\tname\n");
    // The same pointer again shows that the second call returns the kept object and does not build
    // another.
    EXPECT_EQ(a->LoadAsset("Unit"), t);
    EXPECT_EQ(a->LoadAsset("Missing"), nullptr);
    // A well-known SHA-256 test vector, so the hash is checked against a value that does not come
    // from this code.
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(AssetArchiveTest, CorruptArchivesAreRejectedWithAnErrorLine) {
    testing::LogCapture log;
    const std::string good = AssetArchive::Pack({{"A", "txt", "hello"}});
    auto withPayload = PackRaw;
    std::string outside;
    // One entry "A" without extension: the index takes 4 + 2 + 1 + 1 + 16 = 24 bytes and asks for
    // 255 bytes of data at offset 0, but the payload stops after the index.
    outside += std::string("\x01\x00\x00\x00", 4) + std::string("\x01\x00", 2) + "A" + std::string("\x00", 1);
    outside += std::string("\x00\x00\x00\x00\x00\x00\x00\x00", 8) +
               std::string("\xff\x00\x00\x00\x00\x00\x00\x00", 8);
    std::string dup;
    dup += std::string("\x02\x00\x00\x00", 4);
    // Both entries have size 0, so they pass the range checks and fail only when the second "A" is
    // put into the index.
    for (int i = 0; i < 2; ++i)
        dup += std::string("\x01\x00", 2) + "A" + std::string("\x00", 1) + std::string(8, '\0') +
               std::string(8, '\0');
    // `what` doubles as the archive's origin, which is how the last check can see that the log
    // line names the archive. The explicit string lengths keep the zero bytes inside the literals.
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

// An index of one entry "Z" of `size` bytes, then those bytes as zeros.
std::string ZeroEntryPayload(std::uint64_t size) {
    std::string p =
        std::string("\x01\x00\x00\x00", 4) + std::string("\x01\x00", 2) + "Z" + std::string(1, '\0');
    for (int i = 0; i < 8; ++i) p.push_back('\0');
    // The size goes out lowest byte first, as the index stores it, after an offset of 0. With the
    // one-letter name the index is 24 bytes long.
    for (int i = 0; i < 8; ++i) p.push_back(static_cast<char>((size >> (8 * i)) & 0xff));
    return p + std::string(size, '\0');
}

// The same frame without a content size in its header (as a streaming writer makes it).
std::string PackRawUnsized(const std::string& payload) {
    ZSTD_CCtx* c = ZSTD_createCCtx();
    std::string frame(ZSTD_compressBound(payload.size()) + 64, '\0');
    ZSTD_inBuffer in{payload.data(), payload.size(), 0};
    ZSTD_outBuffer out{frame.data(), frame.size(), 0};
    // Feeding the input without the end flag makes zstd write the header before it knows the
    // total, so no size is recorded. Ending the frame in the first call would let it fill the size
    // in.
    ZSTD_compressStream2(c, &out, &in, ZSTD_e_continue);
    // Repeats until zstd returns 0, which means that the frame is finished and fully written out.
    while (ZSTD_compressStream2(c, &out, &in, ZSTD_e_end) != 0) {
    }
    ZSTD_freeCCtx(c);
    frame.resize(out.pos);
    return std::string(AssetArchive::kMagic) + frame;
}

TEST(AssetArchiveTest, ClaimsBeyondTheIndexOrTheRatioAreRefused) {
    testing::LogCapture log;
    // 28 bytes whose frame header claims 512 MiB: refused from the header alone.
    std::string bomb = std::string(AssetArchive::kMagic) + std::string("\x28\xb5\x2f\xfd\xa0", 5) +
                       std::string("\x00\x00\x00\x20", 4) + std::string("\x41\x00\x00", 3) +
                       std::string(8, '\0');
    // 512 MiB equals kMaxPayload, so the cap alone would let this claim through. The ratio rule
    // refuses it: 20 x 1024 is 20480, lifted to the floor of 1 MiB.
    ASSERT_EQ(bomb.size(), 28u);
    // 16777216 zeros plus the 24-byte index make the 16777240 in both messages. With a size in the
    // header the claim is refused up front; without one it is refused once the index has been
    // read.
    const std::string zeros = ZeroEntryPayload(16u << 20);
    // The index accounts for 24 + 4 bytes; the four letters after them are noticed only when the
    // reader asks for one byte more than it needs.
    std::string trailing = ZeroEntryPayload(4) + "more";
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"header bomb", bomb, "claims 536870912 bytes from 20 compressed bytes"},
        {"sized zeros", PackRaw(zeros), "claims 16777240 bytes"},
        {"unsized zeros", PackRawUnsized(zeros), "claims 16777240 bytes"},
        {"trailing data", PackRaw(trailing), "more data than its index describes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssetArchive::FromBytes(c.bytes, c.what), nullptr) << c.what;
        EXPECT_TRUE(log.Has(LogType::Error, c.error)) << c.what;
        EXPECT_TRUE(log.Has(LogType::Error, c.what)) << "names the archive: " << c.what;
    }
    // Within the ratio, with or without a size in the header, the same content reads back.
    const std::string small = ZeroEntryPayload(300000);
    // 300024 bytes stay below the 1 MiB floor, so both frames are accepted however far the zeros
    // shrink.
    for (const std::string& bytes : {PackRaw(small), PackRawUnsized(small)}) {
        auto a = AssetArchive::FromBytes(bytes, "small");
        ASSERT_NE(a, nullptr);
        std::string z;
        ASSERT_TRUE(a->Read("Z", z));
        EXPECT_EQ(z, std::string(300000, '\0'));
    }
}

// Dots are allowed within a name, yet "." and ".." are refused although each of their characters
// is permitted. The newline case makes sure that the end of the name is checked too.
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
    // Each archive is named after the hash of its own bytes, so changed content gets a new file
    // name.
    for (const auto& [folder, file] : r.archives) {
        const std::string bytes = Slurp(dir / file);
        EXPECT_EQ(Sha256Hex(bytes) + ".Android", file) << folder;
    }
    // The file called Android is an archive itself and carries the manifest; it is not among the
    // three bundles counted below.
    auto ma = AssetArchive::OpenFile(dir / "Android");
    ASSERT_NE(ma, nullptr);
    auto m = AssetBundleManifest::FromArchive(*ma);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetAllAssetBundles().size(), 3u);
    // ui names only ships in its .deps, so common can come only from following ships further. The
    // expected order puts each archive after the ones it depends on.
    EXPECT_EQ(m->GetAllDependencies(r.archives.at("ui")),
              (std::vector<std::string>{r.archives.at("common"), r.archives.at("ships")}));
    EXPECT_TRUE(m->GetAllDependencies(r.archives.at("common")).empty());
    const auto paths = nlohmann::json::parse(Slurp(dir / "PathData.txt"));
    ASSERT_EQ(paths.size(), 3u);
    // The path leaves out the top folder, which decides the archive, and the extension; the hash
    // is the archive's file name without ".Android".
    EXPECT_EQ(paths[0]["Path"], "Model/Ship");
    EXPECT_EQ(paths[0]["Hash"].get<std::string>() + ".Android", r.archives.at("ships"));
    EXPECT_TRUE(std::filesystem::exists(out.path() / "NoticeData.xml"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Android.manifest"));
}

TEST(AssetPackerTest, RefusesAmbiguousInput) {
    // Entries are known by their last path segment, so X/Ship and Y/Ship collide within one
    // archive. X/Ship in two folders would give one path two archives.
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
        // Fresh folders for each case, so that files of one case cannot affect the next.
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
    // b.Android has an acceptable name but is dropped whole because of its dependency; the good
    // entries around the refused ones stay.
    EXPECT_EQ(m->GetAllAssetBundles(), (std::vector<std::string>{"a.Android", "c.Android"}));
    EXPECT_TRUE(log.Has(LogType::Error, "refused archive name \"../../evil\""));
    EXPECT_TRUE(log.Has(LogType::Error, "refused archive name \"../x\""));
    // Valid JSON of the wrong shape: an array where an object is expected gives null.
    EXPECT_EQ(AssetBundleManifest::FromJson("[1]", "test"), nullptr);
}

}  // namespace
}  // namespace naval
