/*
 * Runs the whole update scene in-process against a local asset server and checks what it requests,
 * what it leaves in the local archive folder and what asset lookups return afterwards. A test
 * edits the source tree, calls Pack to rebuild the server tree, calls Start to play one client
 * launch, then reads the returned Run, the captured log and the files on disk. The data folder
 * outlives a Start, so several calls in one test act as successive launches of one client. The
 * updater's state is static: Start resets it first, and later GetAsset calls read what the last
 * launch left.
 */
#include "foundation/assets/AssetBundleUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

#include <zstd.h>

#include <nlohmann/json.hpp>

#include "foundation/assets/AssetPacker.h"
#include "foundation/assets/AssetTestSupport.h"
#include "foundation/assets/Sha256.h"
#include "foundation/assets/UpgradeWnd.h"
#include "foundation/assets/WebRequest.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/TextAsset.h"
#include "platform/files/AtomicFile.h"

namespace naval {
namespace {

namespace fs = std::filesystem;

// Both switches are on and the content is empty, so a start goes through the update to the main
// scene without showing the notice panel.
constexpr const char* kNoticeOn =
    "<NoticeData><EnableAssetBundleUpdate>true</EnableAssetBundleUpdate>"
    "<EnableServerConnect>true</EnableServerConnect><NoticeContent></NoticeContent></NoticeData>";

// The update scene against the Python asset server peer, over a tree made by the packer.
class AssetBundleUpdateTest : public ::testing::Test {
  protected:
    // The three source folders become three archives, which is why a client with nothing local
    // makes exactly three archive requests in the tests below.
    void SetUp() override {
        AssetBundleUpdate::ResetStore();
        src.Write("common/Tex/Sea.txt", "sea");
        src.Write("ships/Model/Sloop.txt", "sloop");
        src.Write("ships/.deps", "common\n");
        src.Write("ui/UI/Prefab/Dock.txt", "dock");
        src.Write("NoticeData.xml", kNoticeOn);
        Pack();
    }
    // The transfer limits are process-wide defaults that one test shortens. Restoring them here
    // also covers a test that leaves early through a failed ASSERT, since TearDown still runs.
    void TearDown() override {
        AssetBundleUpdate::ResetStore();
        WebRequest::SetDefaultLimits(savedLimits);
    }
    WebRequest::Limits savedLimits = WebRequest::DefaultLimits();
    // Repacks into the same server folder and replaces `packed`, so a name copied out of
    // packed.archives earlier may no longer be current. ASSERT_TRUE returns only from this
    // function; the caller carries on with the failure recorded.
    void Pack() {
        packed = AssetPacker::Pack(src.path(), server.path());
        ASSERT_TRUE(packed.ok) << packed.error;
    }
    // The packaged folder holds what the server has now.
    void PackageServerTree() {
        fs::create_directories(inside.path() / "Android");
        // Only the Android folder is copied, so the notice is still read from the server alone.
        fs::copy(server.path() / "Android", inside.path() / "Android",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    fs::path LocalFolder() const { return data.path() / "AssetBundles" / "Android"; }
    // The unfinished downloads in the local archive folder.
    std::vector<std::string> Temps() const {
        // The error_code overloads turn a folder that does not exist yet into an empty list
        // instead of an exception, so a start that saved nothing can be checked the same way.
        std::vector<std::string> out;
        std::error_code ec;
        for (fs::directory_iterator it(LocalFolder(), ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".part") out.push_back(it->path().filename().string());
        return out;
    }

    // What one start showed and asked for. Requests and tips keep their order and their
    // duplicates, so tests can compare whole sequences or count repeats.
    struct Run {
        bool mainScene = false;
        // The frame that ends the loop by a break is not counted, because the increment is
        // skipped.
        int frames = 0;
        std::vector<std::string> requests;
        std::vector<std::string> tips;
        float progress = 0.0f;  // the highest the bar showed
        // The state last seen, not whether the panel was shown at some point.
        bool noticeShown = false;
        std::string noticeText;
    };

    // One process start: a fresh engine and store, the update scene, frames until
    // "Main Scene" is active or `maxFrames` have run (1 ms apart, so transfers progress).
    Run Start(const std::vector<std::string>& faults = {}, std::string serverIp = "-", int maxFrames = 20000,
              int framesAfterNotice = -1) {
        // A real launch begins with empty statics, so those of the previous start are dropped
        // here. The data folder is left alone: it is what one launch hands to the next.
        AssetBundleUpdate::ResetStore();
        // Without this the requests of an earlier start would be counted again, and
        // `framesAfterNotice` would begin its countdown too early.
        fs::remove(peerLog.path() / "log.txt");
        // Declared before the engine, so the engine and whatever it still holds are destroyed
        // first. The peer ends with this call, so lookups made after Start have only local files
        // to draw on.
        testing::AssetServerPeer peer(server.path(), faults, peerLog.path() / "log.txt");
        // "-" stands for the peer's own address. An empty string is passed on as it is and means
        // that no server is set.
        if (serverIp == "-") serverIp = peer.base();
        Run run;
        EngineConfig config{builtin.path(), data.path(), nullptr};
        // The packaged folder is empty unless the test called PackageServerTree, which makes the
        // default case a client shipped without archives.
        config.streamingAssetsDir = inside.path();
        Engine engine(config);
        // The main scene needs no content, since becoming active is the sign that the update has
        // let the client through.
        engine.sceneManager().RegisterScene("Main Scene", [](Scene&) {});
        // The fields are filled in after AddComponent returns, so the component must not depend on
        // them before that. `configure` runs last and can override each of them.
        engine.sceneManager().RegisterScene("Update", [&](Scene&) {
            GameObject* notice = GameObject::Create("Notice");
            notice->SetActive(false);
            GameObject::Create("UpgradeWnd")->AddComponent<UpgradeWnd>();
            auto* up = GameObject::Create("AssetBundleUpdate")->AddComponent<AssetBundleUpdate>();
            up->serverIp = serverIp;
            up->dataFolder = data.path().string();
            up->noticeObj = notice;
            if (configure) configure(*up);
        });
        // A logged message counts as a tip when it equals the text the window shows at that
        // moment. Listening to the log catches several tips set within one frame, where looking
        // once per frame would see only the last.
        const auto tipId = Debug::AddLogCallback([&](const std::string& m, const std::string&, LogType) {
            if (UpgradeWnd::Instance && !m.empty() && m == UpgradeWnd::Instance->Tip) run.tips.push_back(m);
        });
        engine.sceneManager().LoadScene("Update");
        // Each frame advances game time by 16 ms but sleeps only 1 ms of real time, so the
        // engine's clock runs ahead of the network's. The limit of 20000 frames therefore gives
        // transfers at least 20 real seconds before a hanging start is given up.
        for (; run.frames < maxFrames; ++run.frames) {
            engine.Tick(0.016f);
            if (UpgradeWnd::Instance) run.progress = std::max(run.progress, UpgradeWnd::Instance->Progress);
            // The notice is sampled on every frame and the last value kept, because its objects
            // belong to the update scene and may be gone once the main scene is active. That is
            // also why the scene check comes after the sampling.
            if (auto* up = GameObject::Find("AssetBundleUpdate")) {
                auto* c = up->GetComponent<AssetBundleUpdate>();
                if (c) run.noticeText = c->noticeContent;
            }
            if (GameObject* n = GameObject::FindIncludingInactive("Notice"))
                run.noticeShown = n->activeSelf();
            if (engine.sceneManager().activeSceneName() == "Main Scene") {
                run.mainScene = true;
                break;
            }
            // The countdown begins once the server has logged a request. With 100, the first such
            // frame compares 100 with 0, the next 99, and the 101st breaks the loop. A negative
            // value turns this off before the log file is even read.
            if (framesAfterNotice >= 0 && !testing::ReadLines(peerLog.path() / "log.txt").empty() &&
                framesAfterNotice-- == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The callback holds a reference to the local `run`, so it must be gone before this
        // function returns.
        Debug::RemoveCallback(tipId);
        run.requests = testing::ReadLines(peerLog.path() / "log.txt");
        return run;
    }
    // Matches whole strings, so a request for "/Android/Android" does not also count
    // "/Android/Android.manifest".
    static int Count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
    // Counts only names from the latest Pack. Requests for the manifest, the path map or an
    // archive that has since been repacked under another name are left out.
    int ArchiveRequests(const Run& r) const {
        int n = 0;
        for (const auto& [folder, file] : packed.archives) n += Count(r.requests, "/Android/" + file);
        return n;
    }

    // Runs on the update component of every start before it starts.
    std::function<void(AssetBundleUpdate&)> configure;
    // Collects over the whole test, not per start, so Has can be satisfied by a line from an
    // earlier start. A test that needs a new line must compare counts before and after.
    testing::LogCapture log;
    // `src` is the packer's input and `server` its output, `inside` is the packaged folder, `data`
    // is the client's own folder, and `peerLog` holds the list of requests.
    testing::TempDir src, server, inside, data, builtin, peerLog;
    // `archives` maps a source folder to its archive's file name. The name comes from a hash of
    // the content, so changed content means a new name.
    AssetPacker::Result packed;
};

TEST_F(AssetBundleUpdateTest, FirstRunCopiesPackagedArchivesAndSavesTheManifest) {
    PackageServerTree();
    const Run r = Start();
    ASSERT_TRUE(r.mainScene);
    EXPECT_EQ(ArchiveRequests(r), 0) << "nothing new on the server";
    // The manifest is requested once to compare it and again, with its text form, when it is to be
    // saved. A start that already keeps the same manifest makes only the first three requests, as
    // the next test shows.
    EXPECT_EQ(r.requests,
              (std::vector<std::string>{"/NoticeData.xml", "/Android/Android", "/Android/PathData.txt",
                                        "/Android/Android", "/Android/Android.manifest"}));
    for (const auto& [folder, file] : packed.archives)
        EXPECT_TRUE(fs::exists(LocalFolder() / file)) << folder;
    EXPECT_TRUE(fs::exists(LocalFolder() / "Android"));
    EXPECT_TRUE(fs::exists(LocalFolder() / "Android.manifest"));
    EXPECT_TRUE(fs::exists(LocalFolder() / "PathData.txt"));
    ASSERT_FALSE(r.tips.empty());
    // The percentage counts the archives finished before the current one. With three archives it
    // ends at 2/3, which rounds to 67, so no 100% tip is expected.
    EXPECT_EQ(r.tips.front(), "0%    正在加载资源(不耗流量)...");
    EXPECT_EQ(r.tips.back(), "67%    正在加载资源(不耗流量)...");
    EXPECT_TRUE(log.Has(LogType::Log, "无需要更新的资源"));
    EXPECT_TRUE(log.Has(LogType::Log, "开始正常游戏逻辑"));
    EXPECT_EQ(log.Count(LogType::Error), 0) << "copying the packaged archives is no failure";
    EXPECT_FALSE(r.noticeShown) << "an empty notice leaves the panel hidden";
}

TEST_F(AssetBundleUpdateTest, DownloadsOnlyWhatIsNewAndFindsItAfterwards) {
    // First run without a packaged manifest: every archive is downloaded.
    Run r = Start();
    ASSERT_TRUE(r.mainScene);
    // A client shipped without packaged archives starts so: nothing here is a failure.
    EXPECT_EQ(log.Count(LogType::Error), 0) << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Has(LogType::Log, "No packaged asset manifest"));
    EXPECT_EQ(ArchiveRequests(r), 3);
    EXPECT_EQ(Count(r.tips, "1/3正在下载资源,更新完成后自动重启游戏..."), 1);
    EXPECT_EQ(Count(r.tips, "3/3正在下载资源,更新完成后自动重启游戏..."), 1);
    EXPECT_FLOAT_EQ(r.progress, 1.0f);

    // Second run: nothing new, nothing downloaded, the manifest is not fetched again.
    r = Start();
    ASSERT_TRUE(r.mainScene);
    EXPECT_EQ(ArchiveRequests(r), 0);
    EXPECT_EQ(r.requests,
              (std::vector<std::string>{"/NoticeData.xml", "/Android/Android", "/Android/PathData.txt"}));

    // A changed archive has a new name; only it is fetched, and lookups find the new content.
    src.Write("ui/UI/Prefab/Dock.txt", "dock v2");
    const std::string oldUi = packed.archives.at("ui");
    Pack();
    // A precondition for the request counts below: if the name had stayed the same, the client
    // would have had nothing to fetch.
    ASSERT_NE(packed.archives.at("ui"), oldUi);
    {
        AssetBundleUpdate::ResetStore();
        r = Start();
    }
    ASSERT_TRUE(r.mainScene);
    EXPECT_EQ(ArchiveRequests(r), 1);
    EXPECT_EQ(Count(r.requests, "/Android/" + packed.archives.at("ui")), 1);
    // The store of that last start stays for the process.
    Engine engine(EngineConfig{builtin.path(), data.path(), nullptr});
    auto* t = AssetBundleUpdate::GetAsset<TextAsset>("UI/Prefab/Dock");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), "dock v2");
    // This archive was not fetched by the last start, so its text must come from the file kept
    // since the first one.
    auto* s = AssetBundleUpdate::GetAsset<TextAsset>("Model/Sloop");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->text(), "sloop");
}

TEST_F(AssetBundleUpdateTest, WithoutAServerWhatIsNotKeptIsReadFromThePackagedFolder) {
    PackageServerTree();
    ASSERT_TRUE(Start().mainScene);
    // The kept manifest and archives are gone; the path map stays.
    fs::remove(LocalFolder() / "Android");
    // With the local copies removed and no server set, the packaged folder is the only place left
    // that can supply the three texts checked below.
    for (const auto& [folder, file] : packed.archives) fs::remove(LocalFolder() / file);
    ASSERT_TRUE(Start({}, "").mainScene);
    ASSERT_NE(AssetBundleUpdate::curConfig, nullptr) << "the packaged manifest was read";
    Engine engine(EngineConfig{builtin.path(), data.path(), nullptr});
    const struct {
        const char* path;
        const char* text;
    } cases[] = {{"Model/Sloop", "sloop"}, {"Tex/Sea", "sea"}, {"UI/Prefab/Dock", "dock"}};
    for (const auto& c : cases) {
        auto* t = AssetBundleUpdate::GetAsset<TextAsset>(c.path);
        ASSERT_NE(t, nullptr) << c.path;
        EXPECT_EQ(t->text(), c.text);
    }
    EXPECT_EQ(log.Count(LogType::Error), 0) << ::testing::PrintToString(log.Messages());
}

TEST_F(AssetBundleUpdateTest, AFailedArchiveIsNotSavedAndTheUpdateRepeatsNextStart) {
    // The kinds are an archive that is absent, one that is cut short and one whose content does
    // not match its name. Each must end the same way on disk.
    for (const char* kind : {"404", "truncate", "badhash"}) {
        SCOPED_TRACE(kind);
        // The previous pass ended with a complete folder, in which nothing would be downloaded and
        // the fault would never be met.
        fs::remove_all(data.path() / "AssetBundles");
        const std::string bad = packed.archives.at("ships");
        Run r = Start({"/Android/" + bad + "=" + kind});
        ASSERT_TRUE(r.mainScene) << "the client goes on with what it has";
        EXPECT_FALSE(fs::exists(LocalFolder() / bad));
        EXPECT_EQ(Temps(), std::vector<std::string>{});
        // One failed archive does not discard the others that arrived; only the manifest is held
        // back.
        EXPECT_TRUE(fs::exists(LocalFolder() / packed.archives.at("ui")));
        EXPECT_FALSE(fs::exists(LocalFolder() / "Android")) << "the manifest is saved only when all are in";
        EXPECT_TRUE(log.Has(LogType::Error, "could not be downloaded"));

        // Since no manifest was saved, this start without faults still sees an update to do and
        // completes it.
        r = Start();
        ASSERT_TRUE(r.mainScene);
        EXPECT_TRUE(fs::exists(LocalFolder() / bad));
        EXPECT_TRUE(fs::exists(LocalFolder() / "Android"));
    }
    EXPECT_TRUE(log.Has(LogType::Error, "does not match its name"));
}

// Reads in binary so that archives and manifests compare byte for byte. A file that cannot be
// opened gives an empty string, which differs from the non-empty snapshots the tests compare with.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(AssetBundleUpdateTest, AFailedUpdateLeavesTheOldAssetsLoading) {
    src.Write("tables/TxtTable/Fleet.txt", "v1");
    Pack();
    // The placeholder text lets a failed lookup show up as an ordinary mismatch instead of a null
    // dereference.
    auto fleet = [] {
        auto* t = AssetBundleUpdate::GetAsset<TextAsset>("TxtTable/Fleet");
        return t != nullptr ? t->text() : std::string("<none>");
    };
    ASSERT_TRUE(Start().mainScene);
    ASSERT_EQ(fleet(), "v1");
    // Byte snapshots of the v1 state. The path map and the manifest have to stay in step with the
    // archives: a map already naming the v2 archive would make the table unfindable while only v1
    // is on disk.
    const std::string oldMap = Slurp(LocalFolder() / "PathData.txt");
    const std::string oldManifest = Slurp(LocalFolder() / "Android");

    // The next version moves the table into a new archive; every way its download can fail.
    src.Write("tables/TxtTable/Fleet.txt", "v2");
    Pack();
    const std::string fresh = "/Android/" + packed.archives.at("tables");
    // Starts from the saved limits so that the other settings keep their values. The short times
    // make the trickling cases fail within seconds; TearDown puts the defaults back.
    WebRequest::Limits quick = savedLimits;
    quick.stallTimeoutSeconds = 1;
    quick.totalTimeoutSeconds = 2;
    WebRequest::SetDefaultLimits(quick);
    // The first six cases spoil the new archive, the last three the manifest or the path map. A
    // trickling archive is expected to end by the stall limit, while the trickling manifest and
    // path map are expected to hit the total limit of 2 s.
    const struct {
        const char* what;
        std::string fault;
        const char* error;
    } cases[] = {
        {"missing archive", fresh + "=404", "HTTP status 404"},
        {"wrong hash", fresh + "=badhash", "does not match its name"},
        {"cut body", fresh + "=truncate", "transfer closed"},
        {"trickling archive", fresh + "=trickle:0.05", "Operation too slow"},
        {"huge length", fresh + "=hugelength", "announced length of 2147483648 bytes"},
        {"bomb archive", fresh + "=bomb", "does not match its name"},
        {"bomb manifest", "/Android/Android=bomb", "claims 536870912 bytes from 20 compressed bytes"},
        {"trickling manifest", "/Android/Android=trickle:0.05", "within the deadline of 2 s"},
        {"trickling path map", "/Android/PathData.txt=trickle:0.05", "within the deadline of 2 s"},
    };
    // The data folder is not cleared between cases, so each one also shows that the failures
    // before it left the v1 state intact.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Start({c.fault}).mainScene) << "the client goes on with its local assets";
        EXPECT_TRUE(log.Has(LogType::Error, c.error));
        EXPECT_EQ(fleet(), "v1");
        EXPECT_EQ(Slurp(LocalFolder() / "PathData.txt"), oldMap);
        EXPECT_EQ(Slurp(LocalFolder() / "Android"), oldManifest);
        EXPECT_EQ(Temps(), std::vector<std::string>{});
        // The next start without a server still finds the old table.
        ASSERT_TRUE(Start({}, "").mainScene);
        EXPECT_EQ(fleet(), "v1");
    }
    EXPECT_TRUE(
        log.Has(LogType::Error, "Android was refused (the error above); going on with the local assets"))
        << "a refused manifest is not reported as an unreachable server";
    EXPECT_TRUE(log.Has(LogType::Error, "the update is given up"));

    // Without a fault the same client, after all those failed starts, takes the new version.
    ASSERT_TRUE(Start().mainScene);
    EXPECT_EQ(fleet(), "v2");
    EXPECT_NE(Slurp(LocalFolder() / "PathData.txt"), oldMap);
}

// Writes the lowest `bytes` bytes of `v`, least significant first: 1000 is 0x3E8, so four bytes
// come out as E8 03 00 00. `bytes` must not exceed 8, as a shift by 64 or more is undefined.
void PutLe(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// An archive whose index holds one entry "Tips" of `claimed` bytes, followed by `zeros` bytes of
// data, in one zstd frame streamed without its size (as a hostile packer would write it).
std::string TipsArchive(std::uint64_t claimed, std::uint64_t zeros) {
    std::string head;
    // The index is laid out as an entry count in 4 bytes, a name length in 2 and the name, a type
    // length in 1 and the type, then a zero and the claimed size in 8 bytes each. That makes 30
    // bytes, and the lengths 4 and 3 must match "Tips" and "txt".
    PutLe(head, 1, 4);
    PutLe(head, 4, 2);
    head += "Tips";
    PutLe(head, 3, 1);
    head += "txt";
    PutLe(head, 0, 8);
    PutLe(head, claimed, 8);
    ZSTD_CCtx* cctx = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, 1);
    // The magic stands uncompressed ahead of the zstd frame; the index and the data go inside it.
    std::string out(AssetArchive::kMagic);
    std::string block(ZSTD_CStreamOutSize(), '\0');
    // Feeding the same 1 MiB block repeatedly means that 1 GiB of zeros, 1024 rounds, never has to
    // be held in memory.
    const std::string chunk(1 << 20, '\0');
    auto feed = [&](std::string_view in, ZSTD_EndDirective end) {
        ZSTD_inBuffer ib{in.data(), in.size(), 0};
        for (;;) {
            ZSTD_outBuffer ob{block.data(), block.size(), 0};
            const std::size_t left = ZSTD_compressStream2(cctx, &ob, &ib, end);
            out.append(block.data(), ob.pos);
            if (ZSTD_isError(left)) return;
            // One call may neither take all the input nor write all the output. While the frame
            // goes on, the step is done once the input is used up; when closing it, only a return
            // of 0 means that everything has been flushed.
            if (end == ZSTD_e_end ? left == 0 : ib.pos == ib.size) return;
        }
    };
    feed(head, ZSTD_e_continue);
    for (std::uint64_t left = zeros; left > 0;) {
        // The last piece may be shorter than the block: for 5 zeros there is one round of 5 bytes,
        // and for none the loop does not run.
        const std::uint64_t n = std::min<std::uint64_t>(left, chunk.size());
        feed(std::string_view(chunk.data(), n), ZSTD_e_continue);
        left -= n;
    }
    // Ends the frame with no further input. Without it the buffered data and the end of the frame
    // would be missing, and the archive would fail as a cut one instead of for the reason under
    // test.
    feed({}, ZSTD_e_end);
    ZSTD_freeCCtx(cctx);
    return out;
}

// The server's archive of `folder` replaced by `bytes`, named by their SHA-256 as an honest
// archive is, with the manifest and the path map pointing at it: a file that passes the
// name check and cannot be opened.
std::string PlantOnServer(const fs::path& server, const std::string& oldFile, const std::string& bytes) {
    // Returns the planted file's name, or an empty string when the server's manifest cannot be
    // read; in that case the manifest and the path map are left as they were.
    const fs::path dir = server / "Android";
    const std::string file = Sha256Hex(bytes) + ".Android";
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before anything reads it.
    std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << bytes;
    // Other names pass through unchanged, so it can be applied to each archive and to each
    // dependency without checking first.
    auto rename = [&](const std::string& n) { return n == oldFile ? file : n; };
    const auto archive = AssetArchive::OpenFile(dir / "Android");
    const auto manifest = archive ? AssetBundleManifest::FromArchive(*archive) : nullptr;
    if (!manifest) return {};
    std::vector<AssetBundleManifest::Info> infos = manifest->archives();
    for (auto& info : infos) {
        info.name = rename(info.name);
        for (auto& d : info.dependencies) d = rename(d);
    }
    const AssetBundleManifest planted(infos);
    std::ofstream(dir / "Android", std::ios::binary | std::ios::trunc)
        << AssetArchive::Pack({{std::string(AssetBundleManifest::kEntryName), "json", planted.ToJson()}});
    std::ofstream(dir / "Android.manifest", std::ios::binary | std::ios::trunc) << planted.ToText();
    std::ifstream in(dir / "PathData.txt");
    nlohmann::json map = nlohmann::json::parse(in);
    // The path map stores the hash without the extension: for a file "ab12.Android" it holds
    // "ab12". Both the old and the new name are cut at the first dot to match.
    const std::string oldHash = oldFile.substr(0, oldFile.find('.'));
    for (auto& e : map)
        if (e["Hash"] == oldHash) e["Hash"] = file.substr(0, file.find('.'));
    std::ofstream(dir / "PathData.txt", std::ios::trunc) << map.dump(1);
    return file;
}

// An archive that hashes to its name but does not open is not counted as downloaded: the old
// manifest and path map stay, the old assets load, and the next start fetches it again.
TEST_F(AssetBundleUpdateTest, AnArchiveThatDoesNotOpenIsNotKeptAndTheNextStartRetries) {
    auto fleet = [] {
        auto* t = AssetBundleUpdate::GetAsset<TextAsset>("TxtTable/Fleet");
        return t != nullptr ? t->text() : std::string("<none>");
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        // Zeros behind an index that claims them all: a few dozen KiB on the wire. 1 GiB is past
        // what any archive may hold; 400 MiB is past what so few compressed bytes may give.
        {"1 GiB bomb", TipsArchive(1ull << 30, 1ull << 30), "entry \"Tips\" lies outside the archive"},
        {"400 MiB bomb", TipsArchive(400ull << 20, 400ull << 20), "compressed bytes, above its limit"},
        {"index past its data", TipsArchive(1000, 5), "entry \"Tips\" lies outside the archive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case ended with v2 installed, so each case first builds a v1 client again.
        fs::remove_all(data.path() / "AssetBundles");
        src.Write("tables/TxtTable/Fleet.txt", "v1");
        Pack();
        ASSERT_TRUE(Start().mainScene);
        ASSERT_EQ(fleet(), "v1");
        const std::string oldMap = Slurp(LocalFolder() / "PathData.txt");
        const std::string oldManifest = Slurp(LocalFolder() / "Android");

        src.Write("tables/TxtTable/Fleet.txt", "v2");
        Pack();
        // `packed` still holds the name the packer gave, not the planted one, so the requests
        // below are counted by `planted`.
        const std::string planted = PlantOnServer(server.path(), packed.archives.at("tables"), c.bytes);
        ASSERT_FALSE(planted.empty());
        // Confirms that the planted file really is small, so that its refusal is about what it
        // claims or expands to and not about its size on the wire.
        ASSERT_LT(c.bytes.size(), 1u << 20);
        // The second round shows that the refused archive was not recorded as present: the client
        // asks for it again and still keeps v1.
        for (int start = 0; start < 2; ++start) {
            const Run r = Start();
            ASSERT_TRUE(r.mainScene) << "the client goes on with its local assets";
            EXPECT_EQ(Count(r.requests, "/Android/" + planted), 1) << "every start tries again";
            EXPECT_TRUE(log.Has(LogType::Error, c.error));
            EXPECT_TRUE(
                log.Has(LogType::Error, "cannot be opened as an archive (the error above); it is not saved"));
            EXPECT_FALSE(fs::exists(LocalFolder() / planted));
            EXPECT_EQ(Temps(), std::vector<std::string>{});
            EXPECT_EQ(Slurp(LocalFolder() / "PathData.txt"), oldMap);
            EXPECT_EQ(Slurp(LocalFolder() / "Android"), oldManifest);
            EXPECT_EQ(fleet(), "v1");
        }

        // The server mended: the next start takes the new version.
        Pack();
        ASSERT_TRUE(Start().mainScene);
        EXPECT_EQ(fleet(), "v2");
    }
}

// A data folder left with a kept archive that does not open (or is gone) under a manifest equal to
// the server's: the start drops it from the local manifest and the folder and downloads it again,
// and the start after that has nothing left to fetch.
TEST_F(AssetBundleUpdateTest, AKeptArchiveThatDoesNotOpenIsDroppedAndDownloadedAgain) {
    auto fleet = [] {
        auto* t = AssetBundleUpdate::GetAsset<TextAsset>("TxtTable/Fleet");
        return t != nullptr ? t->text() : std::string("<none>");
    };
    const struct {
        const char* what;
        // Changes the kept file in place under its old name, so the manifest still lists it and
        // only a look at the file itself can tell that something is wrong.
        std::function<void(const fs::path&)> damage;
        const char* error;
    } cases[] = {
        {"1 GiB bomb",
         [](const fs::path& f) {
             std::ofstream(f, std::ios::binary | std::ios::trunc) << TipsArchive(1ull << 30, 1ull << 30);
         },
         "does not open (the error above)"},
        {"index past its data",
         [](const fs::path& f) {
             std::ofstream(f, std::ios::binary | std::ios::trunc) << TipsArchive(1000, 5);
         },
         "does not open (the error above)"},
        {"cut in half", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); },
         "does not open (the error above)"},
        {"removed", [](const fs::path& f) { fs::remove(f); }, "is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data.path() / "AssetBundles");
        src.Write("tables/TxtTable/Fleet.txt", "v1");
        Pack();
        ASSERT_TRUE(Start().mainScene);
        ASSERT_EQ(fleet(), "v1");
        const std::string tables = packed.archives.at("tables");
        const std::string manifest = Slurp(LocalFolder() / "Android");
        // The complete log line, path included, so that the message is known to be about this
        // archive and this kind of damage.
        const std::string said = "Kept archive " + (LocalFolder() / tables).string() + " " + c.error +
                                 "; it is removed and downloaded again";
        // Cases can expect the very same line, and the log spans all of them, so the check is that
        // the count grows by one and not merely that the line exists.
        auto times = [&] {
            const std::vector<std::string> lines = log.Messages();
            return std::count(lines.begin(), lines.end(), said);
        };
        const auto before = times();
        c.damage(LocalFolder() / tables);

        Run r = Start();
        ASSERT_TRUE(r.mainScene);
        EXPECT_EQ(times(), before + 1) << said << "\n" << ::testing::PrintToString(log.Messages());
        EXPECT_EQ(Count(r.requests, "/Android/" + tables), 1);
        EXPECT_EQ(ArchiveRequests(r), 1) << "only the broken archive is fetched";
        // The replacement has to open, not just exist, since most of the damaged files existed
        // too.
        EXPECT_NE(AssetArchive::OpenFile(LocalFolder() / tables), nullptr);
        EXPECT_EQ(Slurp(LocalFolder() / "Android"), manifest);
        EXPECT_EQ(fleet(), "v1");

        r = Start();
        ASSERT_TRUE(r.mainScene);
        EXPECT_EQ(ArchiveRequests(r), 0) << "the folder is whole again";
    }
}

// Links planted in the archive folder, where downloads and saves used to write through fixed
// names: every one stays pointing at its untouched target, the update succeeds.
TEST_F(AssetBundleUpdateTest, PlantedLinksInTheArchiveFolderAreNeverWrittenThrough) {
    const fs::path outside = data.path() / "outside.txt";
    std::ofstream(outside) << "keep me";
    // No start has run yet, so the folder must be made here for the links to be in place
    // beforehand.
    fs::create_directories(LocalFolder());
    std::vector<std::string> links;
    for (const auto& [folder, file] : packed.archives) links.push_back(file + ".part");
    for (const char* name :
         {"PathData.txt.part", "Android.part", "Android.manifest.part", "PathData.txt.tmp"})
        links.push_back(name);
    for (const std::string& l : links) fs::create_symlink(outside, LocalFolder() / l);
    // A link older than any download under way, named as this client names its downloads.
    const fs::path stale = AtomicFile::TempNameFor(LocalFolder() / packed.archives.at("ui"));
    fs::create_symlink(outside, stale);
    // Setting the time through the link changes its target, and utimensat with AT_SYMLINK_NOFOLLOW
    // changes the link itself. Both are then 30 hours old, so the link looks stale whichever of
    // the two times is read.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(30);
    fs::last_write_time(outside, past);
    const struct timespec old[2] = {{std::time(nullptr) - 30 * 3600, 0}, {std::time(nullptr) - 30 * 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, stale.c_str(), old, AT_SYMLINK_NOFOLLOW), 0);

    const Run r = Start();
    ASSERT_TRUE(r.mainScene);
    EXPECT_EQ(Slurp(outside), "keep me");
    for (const std::string& l : links) EXPECT_TRUE(fs::is_symlink(LocalFolder() / l)) << l;
    for (const auto& [folder, file] : packed.archives) {
        // symlink_status looks at the entry itself. Following links instead would accept an
        // archive that is only a link to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(LocalFolder() / file))) << folder;
        EXPECT_NE(AssetArchive::OpenFile(LocalFolder() / file), nullptr) << folder;
    }
    EXPECT_TRUE(fs::exists(LocalFolder() / "Android"));
    EXPECT_NE(AssetBundleUpdate::GetAsset<TextAsset>("UI/Prefab/Dock"), nullptr);
    EXPECT_TRUE(fs::is_symlink(stale)) << "a link is never taken for a stale download";
}

TEST_F(AssetBundleUpdateTest, NoticeDecidesWhetherToGoOn) {
    // `reachesMain` says whether the start gets past the notice, `updates` whether it goes on to
    // ask for the server's manifest.
    struct Case {
        const char* what;
        const char* notice;  // null: 404
        bool reachesMain;
        bool updates;
    };
    // A notice that cannot be fetched or parsed does not hold the client back, whereas one that
    // parses but lacks the connect element stops it and shows its text.
    const Case cases[] = {
        {"unreachable notice", nullptr, true, true},
        {"not XML", "<<<", true, true},
        {"connect element missing",
         "<NoticeData><EnableAssetBundleUpdate>true</EnableAssetBundleUpdate>"
         "<NoticeContent>维护中</NoticeContent></NoticeData>",
         false, false},
        {"update off",
         "<NoticeData><EnableAssetBundleUpdate>false</EnableAssetBundleUpdate>"
         "<EnableServerConnect>true</EnableServerConnect><NoticeContent>欢迎</NoticeContent></NoticeData>",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data.path() / "AssetBundles");
        std::vector<std::string> faults;
        if (c.notice) {
            std::ofstream(server.path() / "NoticeData.xml", std::ios::trunc) << c.notice;
        } else {
            faults.push_back("/NoticeData.xml=404");
        }
        // A start that is meant to stop never reaches the main scene, so it is ended about 100
        // frames after the first logged request. That leaves time for a wrongly continued update
        // to show itself, and 300 frames bound the wait.
        const Run r = Start(faults, "-", c.reachesMain ? 20000 : 300, c.reachesMain ? -1 : 100);
        EXPECT_EQ(r.mainScene, c.reachesMain);
        EXPECT_EQ(Count(r.requests, "/Android/Android") > 0, c.updates);
        if (std::string(c.what) == "connect element missing") {
            EXPECT_TRUE(r.noticeShown);
            EXPECT_EQ(r.noticeText, "维护中");
        }
        // With the update off the client goes on without loading a path map or a manifest at all.
        if (std::string(c.what) == "update off") {
            EXPECT_TRUE(AssetBundleUpdate::_assetNames.empty());
            EXPECT_EQ(AssetBundleUpdate::curConfig, nullptr);
        }
    }
    EXPECT_TRUE(log.Has(LogType::Warning, "NoticeData.xml: HTTP status 404"));
    std::ofstream(server.path() / "NoticeData.xml", std::ios::trunc) << kNoticeOn;
}

TEST_F(AssetBundleUpdateTest, ServerManifestOrPathMapFailuresKeepWhatIsThere) {
    ASSERT_TRUE(Start().mainScene);
    const std::string goodMap = testing::ReadLines(LocalFolder() / "PathData.txt").front();

    // The path map fails (404, then a body that is no path list): the old one is kept.
    Run r = Start({"/Android/PathData.txt=404"});
    ASSERT_TRUE(r.mainScene);
    EXPECT_EQ(testing::ReadLines(LocalFolder() / "PathData.txt").front(), goodMap);
    EXPECT_TRUE(log.Has(LogType::Error, "the old path map is kept"));
    // This broken map stays on the server for the rest of the test, so the later starts also
    // depend on the kept one.
    std::ofstream(server.path() / "Android" / "PathData.txt", std::ios::trunc) << "{not json";
    r = Start();
    ASSERT_TRUE(r.mainScene);
    EXPECT_EQ(testing::ReadLines(LocalFolder() / "PathData.txt").front(), goodMap);
    // The path entries in memory must come from the kept file, as the server's body could not be
    // parsed.
    EXPECT_FALSE(AssetBundleUpdate::_assetNames.empty());

    // The server manifest fails: logged first, then the client goes on with the local assets.
    r = Start({"/Android/Android=404"});
    ASSERT_TRUE(r.mainScene);
    EXPECT_TRUE(log.Has(LogType::Error, "服务器资源配置文件异常"));
    EXPECT_TRUE(log.Has(LogType::Error, "going on with the local assets"));
    ASSERT_NE(AssetBundleUpdate::curConfig, nullptr);
    EXPECT_FALSE(AssetBundleUpdate::_assetNames.empty());

    // No server at all, or none set.
    r = Start({}, "http://127.0.0.1:1/");
    ASSERT_TRUE(r.mainScene);
    EXPECT_TRUE(log.Has(LogType::Warning, "Cannot fetch http://127.0.0.1:1/NoticeData.xml"));
    r = Start({}, "");
    ASSERT_TRUE(r.mainScene);
    EXPECT_TRUE(log.Has(LogType::Warning, "No asset server set"));
    EXPECT_NE(AssetBundleUpdate::curConfig, nullptr);
}

TEST_F(AssetBundleUpdateTest, SlowAnswerKeepsFramesRunning) {
    const Run r = Start({"/Android/" + packed.archives.at("ui") + "=slow:1"});
    ASSERT_TRUE(r.mainScene);
    // A transfer that blocked the engine would spend its whole wait inside one Tick and count as a
    // single frame. At about 1 ms per frame the bound of 50 is low enough for a slow machine.
    EXPECT_GT(r.frames, 50) << "frames went on while the transfer waited";
    EXPECT_TRUE(fs::exists(LocalFolder() / packed.archives.at("ui")));
}

TEST_F(AssetBundleUpdateTest, UnsafeNamesFromTheServerAreRefused) {
    // A manifest naming files outside the archive folder, and a path map doing the same.
    const std::string manifest =
        AssetArchive::Pack({{"AssetBundleManifest", "json",
                             R"({"archives": [{"name": "../../escape.Android", "dependencies": []},
                           {"name": ")" +
                                 packed.archives.at("ui") + R"(", "dependencies": ["../up.Android"]},
                           {"name": ")" +
                                 packed.archives.at("common") + R"(", "dependencies": []}]})"}});
    std::ofstream(server.path() / "Android" / "Android", std::ios::binary | std::ios::trunc) << manifest;
    // The first 64 characters of an archive name are its SHA-256 in hex, the form the path map
    // uses. This valid entry stands next to a bad one to show that entries are refused singly.
    std::ofstream(server.path() / "Android" / "PathData.txt", std::ios::trunc)
        << R"([{"Path": "A", "Hash": "../../../etc/x"}, {"Path": "Tex/Sea", "Hash": ")" +
               packed.archives.at("common").substr(0, 64) + R"("}])";
    const Run r = Start();
    ASSERT_TRUE(r.mainScene);
    EXPECT_TRUE(log.Has(LogType::Error, "refused archive name \"../../escape.Android\""));
    EXPECT_TRUE(log.Has(LogType::Error, "refused archive name \"../up.Android\""));
    EXPECT_TRUE(log.Has(LogType::Error, "refused hash \"../../../etc/x\""));
    // From AssetBundles/Android inside the data folder, two steps up lead to the data folder
    // itself, which is where the refused name would have landed.
    EXPECT_FALSE(fs::exists(data.path() / "escape.Android"));
    EXPECT_EQ(AssetBundleUpdate::_assetNames.count("A"), 0u);
    EXPECT_EQ(AssetBundleUpdate::_assetNames.count("Tex/Sea"), 1u);
    // The refusal has to come before the download: a name that leaves the folder must not even
    // appear in a request.
    for (const std::string& req : r.requests) EXPECT_EQ(req.find(".."), std::string::npos) << req;
}

}  // namespace
}  // namespace naval
