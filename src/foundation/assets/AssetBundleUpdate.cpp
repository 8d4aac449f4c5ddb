/*
 * Brings the local archive folder up to date at start-up, then serves assets out of it by path.
 * The coroutines run from Run through CompareConfig, ProcessUpdate and, when there is something to
 * update, DownAsset to LoadAsset; without a server or a usable server manifest, GoOnWithLocal
 * takes a shorter way to the same UpdateFinish. The steps hand results over through members:
 * assetWww holds the latest transfer, so its result must be read before the next fetch replaces
 * it. The static store (folders, path map, curConfig, archive cache) outlives the component, and
 * GetAsset depends on it being filled.
 */
#include "foundation/assets/AssetBundleUpdate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "foundation/assets/AssetNames.h"
#include "foundation/assets/UpgradeWnd.h"
#include "foundation/assets/WebRequest.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"

namespace naval {

namespace fs = std::filesystem;

namespace {
// "ui/icons/ship" gives "ship", a path without a slash comes back whole, and one that ends in a
// slash gives an empty string.
std::string LastSegment(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A file that cannot be read looks the same as an empty one; LoadPathMap treats both as having no
// path map.
std::string ReadFile(const fs::path& p) {
    std::string error;
    return RegularFile::Read(p, error).value_or(std::string());
}

std::string ArchiveFileName(const std::string& hash) {
    return hash + "." + AssetBundleUpdate::kPlatform;
}

// Rounds up, so a transfer that has begun does not show zero: 1 and 1024 bytes give "1 KB", 1025
// gives "2 KB".
std::string Kilobytes(std::uint64_t bytes) {
    return std::to_string((bytes + 1023) / 1024) + " KB";
}
}  // namespace

// The output list is cleared only after the text proved to be an array, so a false result leaves
// the caller's list as it was. A bad entry costs only itself, and an empty array is a success with
// an empty list.
bool AssetPathData::ParseList(std::string_view json, std::vector<AssetPathData>& out) {
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_array()) return false;
    out.clear();
    for (const auto& e : j) {
        if (!e.is_object() || !e.contains("Path") || !e.contains("Hash") || !e["Path"].is_string() ||
            !e["Hash"].is_string()) {
            Debug::LogError("Path map: entry " + e.dump() + " is not a {Path, Hash} object; skipped");
            continue;
        }
        out.push_back({e["Path"].get<std::string>(), e["Hash"].get<std::string>()});
    }
    return true;
}

// ---------------------------------------------------------------- asset store

std::string AssetBundleUpdate::InsidePath() {
    // The path is made absolute because a file URL has no working directory to be resolved
    // against.
    return "file://" + fs::absolute(Application::streamingAssetsPath()).lexically_normal().string() + "/" +
           kPlatform + "/";
}

// Asks the file system directly instead of making a request. With the error code overload a failed
// query does not throw and counts as missing.
bool AssetBundleUpdate::PackagedFileMissing(const std::string& name) {
    std::error_code ec;
    const fs::path file = fs::path(Application::streamingAssetsPath()) / kPlatform / name;
    return !fs::exists(file, ec);
}

// Clearing memoryList destroys the cached archives. The two installed callbacks, shaderRebinder
// and assetsReady, are left in place.
void AssetBundleUpdate::ResetStore() {
    ServerABPath.clear();
    LocalABPath.clear();
    InsideABPath.clear();
    _assetNames.clear();
    memoryList.clear();
    curConfig.reset();
    _tempAb.reset();
}

void AssetBundleUpdate::ResetShader(Object* obj) {
    if (obj != nullptr && shaderRebinder) shaderRebinder(obj);
}

// The result is left in _tempAb for the caller to move out. It is reset first, so that a failed
// read leaves null there and not the archive of an earlier call.
void AssetBundleUpdate::GetLocalAsset(const std::string& path) {
    _tempAb.reset();
    // The packaged folder is a local one: read like any file, with no transfer library to load.
    constexpr std::string_view kFileScheme = "file://";
    if (path.starts_with(kFileScheme)) {
        std::string error;
        const std::optional<std::string> bytes =
            RegularFile::Read(path.substr(kFileScheme.size()), error, WebRequest::DefaultLimits().maxBytes);
        if (bytes) _tempAb = AssetArchive::FromBytes(*bytes, path);
        return;
    }
    auto req = WebRequest::GetBlocking(path);
    if (!req->error().empty()) return;
    _tempAb = AssetArchive::FromBytes(req->text(), path);
}

// The local folder wins over the packaged one. The fallback depends on the file being absent: if a
// local file is there, whatever OpenFile returns is the answer, null included. The name is checked
// before it is joined to either folder.
std::unique_ptr<AssetArchive> AssetBundleUpdate::LocalLoadAsset(const std::string& name) {
    if (!IsSafeArchiveName(name)) {
        Debug::LogError("Refused archive name \"" + name + "\"");
        return nullptr;
    }
    const std::string local = LocalABPath + name;
    std::error_code ec;
    if (!LocalABPath.empty() && fs::is_regular_file(local, ec)) return AssetArchive::OpenFile(local);
    GetLocalAsset(InsideABPath + name);
    return std::move(_tempAb);
}

// Looks in the same order as GetAsset but stops at the path map: a hit there says that the path
// has an archive name, not that the archive opens or holds the asset.
bool AssetBundleUpdate::HasAsset(std::string_view path) {
    if (Engine* e = Engine::Current())
        if (e->resources().Load(path) != nullptr) return true;
    return _assetNames.count(std::string(path)) != 0;
}

// Built-in resources win over archives. Otherwise the path map turns the path into a hash, the
// hash names the archive, and the last path segment names the asset inside it: "ui/ship" with hash
// "ab12" means asset "ship" in "ab12.Android". Archives opened on the way stay in memoryList.
Object* AssetBundleUpdate::GetAsset(std::string_view path) {
    if (Engine* e = Engine::Current())
        if (Object* o = e->resources().Load(path)) return o;
    auto it = _assetNames.find(std::string(path));
    if (it == _assetNames.end()) {
        Debug::LogError("本地无法找到：" + std::string(path) + " 资源数据");
        return nullptr;
    }
    const std::string assetName = LastSegment(path);
    const std::string file = ArchiveFileName(it->second);
    // A cached archive needs no manifest, which is why this comes before the curConfig test.
    if (auto cached = memoryList.find(file); cached != memoryList.end())
        return cached->second->LoadAsset(assetName);
    if (!curConfig) {
        Debug::LogError("本地无资源配置文件");
        return nullptr;
    }
    // Dependencies are opened in the manifest's order, before the archive that needs them. If one
    // fails the load stops, but those already opened stay cached, so a later attempt does not open
    // them again.
    for (const std::string& dep : curConfig->GetAllDependencies(file)) {
        if (memoryList.count(dep)) continue;
        std::unique_ptr<AssetArchive> d = LocalLoadAsset(dep);
        if (!d) return nullptr;
        memoryList.emplace(dep, std::move(d));
    }
    std::unique_ptr<AssetArchive> ab = LocalLoadAsset(file);
    if (!ab) return nullptr;
    // The pointer is taken before the move because ab is null afterwards; the archive itself stays
    // where it is on the heap.
    AssetArchive* raw = ab.get();
    memoryList.emplace(file, std::move(ab));
    Object* obj = raw->LoadAsset(assetName);
    ResetShader(obj);
    return obj;
}

// ---------------------------------------------------------------- update component

AssetBundleUpdate::AssetBundleUpdate()
    : documentLimits(WebRequest::DefaultLimits()), archiveLimits(WebRequest::DefaultLimits()) {
    // The constants can only tighten the defaults: the smaller size and time win, and the larger
    // minimum speed. A default timeout of 60 seconds would become 20 for documents, while one of
    // 10 would stay 10.
    documentLimits.maxBytes = std::min(documentLimits.maxBytes, kMaxDocumentBytes);
    documentLimits.totalTimeoutSeconds =
        std::min(documentLimits.totalTimeoutSeconds, kDocumentTimeoutSeconds);
    archiveLimits.minBytesPerSecond = std::max(archiveLimits.minBytesPerSecond, kArchiveMinBytesPerSecond);
    archiveLimits.totalTimeoutSeconds = std::min(archiveLimits.totalTimeoutSeconds, kArchiveTimeoutSeconds);
}
AssetBundleUpdate::~AssetBundleUpdate() = default;

void AssetBundleUpdate::Start() {
    StartCoroutine(Run());
}

// The update also runs without a window; each use of Instance in this file tests it first, and the
// text is then dropped.
void AssetBundleUpdate::ShowTip(const std::string& text) {
    if (UpgradeWnd::Instance) UpgradeWnd::Instance->ShowTip(text);
}

void AssetBundleUpdate::SetUpdateProgress(float fraction) {
    if (UpgradeWnd::Instance) UpgradeWnd::Instance->ShowProgress(fraction);
}

bool AssetBundleUpdate::SaveBytes(const std::string& folder, const std::string& fileName,
                                  std::string_view bytes) {
    if (!IsSafeArchiveName(fileName)) {
        Debug::LogError("Refused to save \"" + fileName + "\": not a plain file name");
        return false;
    }
    std::error_code ec;
    // The folder may be there already, which is not an error; the error code keeps other failures
    // from throwing.
    fs::create_directories(folder, ec);
    // The rename replaces the old file in one step: a failed save never leaves half a file.
    std::string error;
    if (!AtomicFile::Replace(fs::path(folder) / fileName, bytes, error)) {
        Debug::LogError("Cannot save " + fileName + ": " + error);
        return false;
    }
    return true;
}

// Replacing assetWww destroys the previous request together with its text and error. Returning
// means only that the transfer has ended, so callers must test error() before they use the text.
Coroutine AssetBundleUpdate::Fetch(std::string url) {
    assetWww = WebRequest::Get(std::move(url), documentLimits);
    co_await Watch();
}

// Like Fetch, but the body goes to a file under the archive limits. The folder is created first
// because a first start may not have one yet.
Coroutine AssetBundleUpdate::FetchToFile(std::string url, std::string file) {
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    assetWww = WebRequest::Download(std::move(url), std::move(file), archiveLimits);
    co_await Watch();
}

// Yields once per frame until the transfer ends, so the engine keeps running and the window can
// show the byte count.
Coroutine AssetBundleUpdate::Watch() {
    while (!assetWww->isDone()) {
        if (UpgradeWnd::Instance) {
            // A total of zero means that the size is not known, and only the received amount is
            // shown: "12 KB" instead of "12 KB / 340 KB".
            const std::uint64_t total = assetWww->expectedBytes();
            UpgradeWnd::Instance->ShowDetail(Kilobytes(assetWww->downloadedBytes()) +
                                             (total ? " / " + Kilobytes(total) : std::string()));
        }
        co_await NextFrame{};
    }
    assetWww->Wait();
}

Coroutine AssetBundleUpdate::Run() {
    if (dataFolder.empty()) dataFolder = Application::persistentDataPath();
    if (serverIp.empty()) {
        Debug::LogWarning("No asset server set: the asset update is skipped, the local assets are used");
        // Both folders are still needed without a server, since GoOnWithLocal looks for the
        // manifest in the local one and then in the packaged one.
        LocalABPath = dataFolder + "/AssetBundles/" + kPlatform + "/";
        InsideABPath = InsidePath();
        GoOnWithLocal();
        co_return;
    }
    // The addresses below are built by plain joining, so the separator has to be there exactly
    // once when serverIp has none at its end.
    if (serverIp.back() != '/') serverIp += '/';
    co_await notice_.GetData(serverIp + "NoticeData.xml", documentLimits);
    const NoticeData& n = notice_.noticeData;
    if (!n.NoticeContent.empty()) {
        noticeContent = n.NoticeContent;
        if (noticeObj) noticeObj->SetActive(true);
    }
    // With the connection switched off the coroutine ends here without UpdateFinish: the main
    // scene is not loaded and finished stays false, while a notice shown above stays up.
    if (!n.EnableServerConnect) co_return;
    if (!n.EnableAssetBundleUpdate) {
        UpdateFinish();
        co_return;
    }
    ServerABPath = serverIp + kPlatform + "/";
    LocalABPath = dataFolder + "/AssetBundles/" + kPlatform + "/";
    InsideABPath = InsidePath();
    co_await CompareConfig();
}

// Finds the manifest this client has, fetches the server's, and lists the archives that are only
// in the latter. The path map is fetched here too but kept in memory until LoadAsset decides
// whether it may be saved.
Coroutine AssetBundleUpdate::CompareConfig() {
    Debug::Log("对比资源配置文件，检测更新...");
    localConfig.reset();
    std::unique_ptr<AssetArchive> ab;
    const std::string localManifest = LocalABPath + kPlatform;
    std::error_code ec;
    if (fs::is_regular_file(localManifest, ec)) {
        // Records that the manifest file is there, not that it opens. LoadAsset uses the flag to
        // decide whether packaged archives still have to be copied.
        _localPathHasABAsset = true;
        ab = AssetArchive::OpenFile(localManifest);
    } else {
        co_await Fetch(InsideABPath + kPlatform);
        if (!assetWww->error().empty()) {
            // A client shipped without packaged archives has no manifest there; that is how it
            // starts, not a failure: every archive of the server is downloaded.
            if (PackagedFileMissing(kPlatform))
                Debug::Log("No packaged asset manifest (" + assetWww->error() +
                           "); every archive of the server is downloaded");
            else
                Debug::LogError("------获取本地资源配置失败： " + assetWww->error());
        } else {
            ab = AssetArchive::FromBytes(assetWww->text(), assetWww->url());
        }
    }
    if (ab) localConfig = AssetBundleManifest::FromArchive(*ab);
    ab.reset();
    // Only a manifest from the local folder is checked against that folder; a packaged one
    // describes archives that have not been copied yet.
    if (localConfig && _localPathHasABAsset) DropBrokenKeptArchives();

    serConfig.reset();
    co_await Fetch(ServerABPath + kPlatform);
    std::string why;
    if (!assetWww->error().empty()) {
        why = "The asset server cannot be reached (" + assetWww->error() + ")";
    } else {
        // An archive that does not open and a manifest that does not parse both leave serConfig
        // null, so one test below handles them along with a failed transfer.
        if (auto sab = AssetArchive::FromBytes(assetWww->text(), assetWww->url()))
            serConfig = AssetBundleManifest::FromArchive(*sab);
        if (!serConfig) why = "The server manifest " + assetWww->url() + " was refused (the error above)";
    }
    if (!serConfig) {
        Debug::LogError("服务器资源配置文件异常");
        co_await NextFrame{};
        Debug::LogError(why + "; going on with the local assets");
        ShowTip("Cannot reach the asset server; using the local assets");
        GoOnWithLocal();
        co_return;
    }

    updateList.clear();
    // Comparing names is enough because KeepArchive ties each name to the SHA-256 of the content:
    // changed content means a new name. With A and B local and B and C on the server, only C is
    // listed, and A is not deleted.
    for (const std::string& name : serConfig->GetAllAssetBundles())
        if (!localConfig || !localConfig->Contains(name)) updateList.push_back(name);
    // Without a local manifest this is an update even if the server lists no archives, because a
    // manifest still has to be saved.
    update = !localConfig || !updateList.empty();

    co_await Fetch(ServerABPath + AssetConfigName);
    std::vector<AssetPathData> check;
    // Stays false on each failure below. LoadAsset then writes neither the path map nor the
    // manifest, so the old pair remains in use.
    haveServerPathMap_ = false;
    if (!assetWww->error().empty()) {
        Debug::LogError(assetWww->error() + "; the old path map is kept");
        if (assetWww->timedOut()) {
            Debug::LogError(
                "The asset server is too slow; the update is given up and the client goes on with "
                "its local assets");
            gaveUp = true;
        }
    } else if (!AssetPathData::ParseList(assetWww->text(), check)) {
        Debug::LogError("Path map " + assetWww->url() + " is not a path list; the old path map is kept");
    } else {
        // Saved with the manifest: a path map that names archives not yet in place
        // would break assets that load today.
        serverPathMap_ = assetWww->TakeText();
        // The parsed list served only as a check; the server's own text is what gets saved later.
        haveServerPathMap_ = true;
    }
    co_await ProcessUpdate();
}

// Both ways end in LoadAsset, as DownAsset calls it itself once its loop is over.
Coroutine AssetBundleUpdate::ProcessUpdate() {
    Debug::Log(std::string(update ? "有" : "无") + "需要更新的资源");
    if (update) {
        co_await DownAsset();
    } else {
        co_await LoadAsset();
    }
}

Coroutine AssetBundleUpdate::DownAsset() {
    RemoveStaleTemps();
    if (!updateList.empty()) ShowTip("正在更新资源...");
    // After an earlier timeout the loop runs zero times, but LoadAsset below still has to finish
    // the start-up with the local assets.
    const std::size_t n = gaveUp ? 0 : updateList.size();
    // Counts from 1 for the display: the third of four archives shows "3/4" and a progress of 0.75
    // while it is being fetched.
    for (std::size_t k = 1; k <= n; ++k) {
        const std::string name = updateList[k - 1];
        ShowTip(std::to_string(k) + "/" + std::to_string(n) + "正在下载资源,更新完成后自动重启游戏...");
        SetUpdateProgress(static_cast<float>(k) / static_cast<float>(n));
        const std::string url = ServerABPath + name;
        Debug::Log("正在下载资源：" + url);
        if (!IsSafeArchiveName(name)) {
            Debug::LogError("Refused archive name \"" + name + "\"; it is not downloaded");
            // A refused name counts as a failed download, so the manifest that lists it is not
            // saved.
            ++failedDownloads;
            continue;
        }
        // The download goes to a temporary name, so an interrupted transfer is not taken for a
        // finished archive by the code that looks for the final name.
        const std::string part = AtomicFile::TempNameFor(LocalABPath + name).string();
        co_await FetchToFile(url, part);
        if (!assetWww->error().empty()) {
            Debug::LogError(assetWww->error() + "; the archive is not saved");
            ++failedDownloads;
            // A timeout ends the whole loop, since waiting out the deadline again for each
            // remaining archive could take very long. Other errors cost only the one archive.
            if (assetWww->timedOut()) {
                Debug::LogError(
                    "The asset server is too slow; the update is given up and the client goes on "
                    "with its local assets");
                gaveUp = true;
                break;
            }
            continue;
        }
        if (const std::string why = KeepArchive(part, name, assetWww->sha256()); !why.empty()) {
            Debug::LogError("Archive " + url + " " + why + "; it is not saved");
            ++failedDownloads;
            continue;
        }
        Debug::Log("Downloaded and verified " + std::to_string(k) + "/" + std::to_string(n) + " " + name +
                   " (" + Kilobytes(assetWww->downloadedBytes()) + ")");
    }
    co_await LoadAsset();
}

// An empty result means that the archive is in place; otherwise the temporary file is removed and
// the reason returned. The hash comparison is exact text: digest "ab12" fits only "ab12.Android".
// It comes first because the digest is already at hand, while opening has to read the file.
std::string AssetBundleUpdate::KeepArchive(const std::string& part, const std::string& name,
                                           const std::string& sha256) {
    std::error_code ec;
    std::string why;
    if (ArchiveFileName(sha256) != name) {
        why = "does not match its name (SHA-256)";
    } else if (!AssetArchive::OpenFile(part)) {
        // A file that hashes right but does not open (a bomb, an index past its data) would
        // make the next start load a manifest whose assets are not there, and never retry.
        why = "cannot be opened as an archive (the error above)";
    } else {
        // Kept under its own name at once: nothing refers to it until the path map and the
        // manifest are saved.
        fs::rename(part, LocalABPath + name, ec);
        if (!ec) return {};
        why = "cannot be saved as " + LocalABPath + name + ": " + ec.message();
    }
    // The rename's message has already been copied into the reason, so the error code can be
    // reused here.
    fs::remove(part, ec);
    return why;
}

void AssetBundleUpdate::DropBrokenKeptArchives() {
    // A data folder may hold an archive that does not open (saved by a client that kept archives
    // without opening them, or damaged on disk) under a manifest equal to the server's: nothing
    // would ever fetch it again. Such an archive leaves the local manifest and the folder, so the
    // comparison below downloads it like a new one.
    std::vector<AssetBundleManifest::Info> kept;
    int dropped = 0;
    for (const AssetBundleManifest::Info& info : localConfig->archives()) {
        const std::string file = LocalABPath + info.name;
        std::error_code ec;
        std::string why;
        if (!IsSafeArchiveName(info.name)) {
            // An entry with a refused name stays in the list, and the path built from it is
            // neither opened nor removed.
            kept.push_back(info);
            continue;
        }
        if (fs::is_regular_file(file, ec)) {
            if (!AssetArchive::OpenFile(file)) why = "does not open (the error above)";
        } else if (PackagedFileMissing(info.name)) {
            // Absence from the local folder matters only if the packaged folder lacks the archive
            // too, because LocalLoadAsset falls back to that one.
            why = "is missing";
        }
        if (why.empty()) {
            kept.push_back(info);
            continue;
        }
        // Also reached when the file is missing, in which case removing it does nothing and is no
        // error.
        fs::remove(file, ec);
        Debug::LogError("Kept archive " + file + " " + why + "; it is removed and downloaded again");
        ++dropped;
    }
    // The shortened list becomes a new manifest in memory; the manifest file is not touched here.
    // Each dropped name that the server still lists then ends up in updateList.
    if (dropped > 0) localConfig = std::make_unique<AssetBundleManifest>(std::move(kept));
}

// Fills the lookup that GetAsset uses from the file on disk, so it must run after any new path map
// has been saved. If a path appears twice, the later entry wins. A missing, malformed or empty
// list leaves no entries, and only built-in resources are found.
void AssetBundleUpdate::LoadPathMap() {
    std::vector<AssetPathData> list;
    const std::string text = ReadFile(LocalABPath + AssetConfigName);
    if (!text.empty() && AssetPathData::ParseList(text, list) && !list.empty()) {
        for (const AssetPathData& e : list) {
            // The hash becomes a file name in GetAsset, so it is checked in that form. A refused
            // hash costs only its own path.
            if (!IsSafeArchiveName(ArchiveFileName(e.Hash))) {
                Debug::LogError("Path map: refused hash \"" + e.Hash + "\" of \"" + e.Path + "\"");
                continue;
            }
            _assetNames[e.Path] = e.Hash;
        }
    } else {
        _assetNames.clear();
    }
}

// Copies packaged archives on a first start, decides whether the new manifest and path map may be
// saved, chooses the manifest to serve from and finishes the update. It also runs after failed
// downloads, since the client must start either way.
Coroutine AssetBundleUpdate::LoadAsset() {
    const std::vector<std::string> all =
        serConfig ? serConfig->GetAllAssetBundles() : std::vector<std::string>();

    if (!_localPathHasABAsset) {
        RemoveStaleTemps();
        const std::size_t n = all.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The index counts finished archives, so the display starts at 0 and stays below 100.
            // With the default rounding halves go to the even number: 1 of 8 is 12.5 and shows 12,
            // 3 of 8 is 37.5 and shows 38. An empty list does not enter the loop, so nothing is
            // divided by zero.
            const float pct = static_cast<float>(i) * 100.0f / static_cast<float>(n);
            ShowTip(std::to_string(static_cast<int>(std::nearbyint(pct))) + "%    正在加载资源(不耗流量)...");
            SetUpdateProgress(static_cast<float>(i) / static_cast<float>(n));
            const std::string& name = all[i];
            if (name.empty()) continue;
            std::string source = InsideABPath + name;
            std::replace(source.begin(), source.end(), '\\', '/');
            // An archive that was just downloaded is not in the packaged folder, nor needed from it.
            std::error_code have;
            if (IsSafeArchiveName(name) && fs::is_regular_file(LocalABPath + name, have)) continue;
            if (PackagedFileMissing(name)) {
                Debug::Log("Archive " + name + " is not packaged; it comes from the server");
                continue;
            }
            Debug::Log("正在拷贝资源：" + source);
            const std::string part = AtomicFile::TempNameFor(LocalABPath + name).string();
            co_await FetchToFile(source, part);
            // A failed copy is logged but not added to failedDownloads; LocalLoadAsset turns to
            // the packaged folder when the local one lacks the file.
            if (!assetWww->error().empty()) {
                Debug::LogError("[CopyFileFromSAPathToPDPath] error:" + assetWww->error());
                continue;
            }
            if (const std::string why = KeepArchive(part, name, assetWww->sha256()); !why.empty())
                Debug::LogError("[CopyFileFromSAPathToPDPath] error:" + source + " " + why);
        }
    }

    // The path map and the manifest change together, and only once every archive
    // they name has arrived and been verified; otherwise the old pair stays.
    bool complete = failedDownloads == 0 && !gaveUp && haveServerPathMap_;
    // The second condition covers a first start whose packaged manifest already lists everything
    // on the server: nothing was downloaded, but the local folder has no manifest or path map yet.
    if (update || !_localPathHasABAsset) {
        if (!complete) {
            Debug::LogError(
                (haveServerPathMap_ ? std::to_string(failedDownloads) + " archive(s) could not be downloaded"
                                    : std::string("The path map could not be fetched")) +
                "; the local manifest and path map are kept so that the update runs again at the next start");
            ShowTip("Some resources could not be downloaded; they will be fetched at the next start");
        } else {
            // Later transfers have replaced the request that CompareConfig made, and serConfig
            // holds only the parsed list. The file to save is the archive itself, so its bytes are
            // fetched again.
            co_await Fetch(ServerABPath + kPlatform);
            bool manifestOk = false;
            if (assetWww->error().empty()) {
                auto check = AssetArchive::FromBytes(assetWww->text(), assetWww->url());
                manifestOk = check && AssetBundleManifest::FromArchive(*check);
            } else {
                Debug::LogError(assetWww->error());
            }
            if (!manifestOk) {
                Debug::LogError(
                    "The server manifest could not be fetched again; the local manifest and path map are "
                    "kept");
                complete = false;
            } else {
                // The bytes must be taken out before the next fetch replaces the request that owns
                // them.
                const std::string manifestBytes = assetWww->TakeText();
                co_await Fetch(ServerABPath + kPlatform + ".manifest");
                // The readable companion is optional: failing to fetch or save it does not affect
                // whether the update counts as complete.
                if (assetWww->error().empty())
                    SaveBytes(LocalABPath, std::string(kPlatform) + ".manifest", assetWww->text());
                else
                    Debug::LogError(assetWww->error());
                // The manifest goes last: an update cut short before it is detected and repeated.
                complete = SaveBytes(LocalABPath, AssetConfigName, serverPathMap_) &&
                           SaveBytes(LocalABPath, kPlatform, manifestBytes);
            }
        }
    } else if (haveServerPathMap_) {
        // Nothing new on the server: every archive the path map names is already here.
        SaveBytes(LocalABPath, AssetConfigName, serverPathMap_);
    }

    curConfig.reset();
    // If one of five archives failed, complete is false and the old manifest is used with the old
    // path map. Without an old manifest curConfig stays empty.
    const AssetBundleManifest* chosen = update && complete ? serConfig.get() : localConfig.get();
    // A copy is made because both candidates belong to this component, which UpdateFinish
    // destroys, while curConfig is static and goes on serving GetAsset.
    if (chosen) curConfig = std::make_unique<AssetBundleManifest>(*chosen);
    LoadPathMap();
    UpdateFinish();
}

// The constructor caps the archive timeout at 600 seconds; doubled that is 1200, so the floor of
// 3600 applies. The doubled value takes over only if the limit is later raised above 1800.
void AssetBundleUpdate::RemoveStaleTemps() {
    // What a killed start left half written; a transfer under way in another client on this
    // folder is far younger than its own deadline.
    const auto age = std::chrono::seconds(std::max<long>(3600, 2 * archiveLimits.totalTimeoutSeconds));
    if (const int n = AtomicFile::RemoveStaleTemps(LocalABPath, age); n > 0)
        Debug::Log("Removed " + std::to_string(n) + " unfinished download(s) left by an earlier start");
}

// Enters at the last stage without a comparison. If no server manifest has been read, the list of
// archives to copy is empty.
void AssetBundleUpdate::ToLoad() {
    StartCoroutine(LoadAsset());
}

// Coming from CompareConfig, localConfig may be set already and is kept as it is. Coming from Run
// without a server it is still null and is read here, from the local folder if a manifest file is
// there, otherwise from the packaged one.
void AssetBundleUpdate::GoOnWithLocal() {
    if (!localConfig) {
        const std::string localManifest = LocalABPath + kPlatform;
        std::error_code ec;
        std::unique_ptr<AssetArchive> ab;
        if (fs::is_regular_file(localManifest, ec)) {
            ab = AssetArchive::OpenFile(localManifest);
        } else {
            GetLocalAsset(InsideABPath + kPlatform);
            ab = std::move(_tempAb);
        }
        if (ab) localConfig = AssetBundleManifest::FromArchive(*ab);
    }
    curConfig.reset();
    if (localConfig) curConfig = std::make_unique<AssetBundleManifest>(*localConfig);
    LoadPathMap();
    UpdateFinish();
}

// Reached from LoadAsset, from GoOnWithLocal, and directly from Run when the notice turns the
// update off. The flag is set before assetsReady, so the callback sees the update as finished, and
// the scene load comes last so that the callback's set-up is done before it is requested.
void AssetBundleUpdate::UpdateFinish() {
    Debug::Log("结束资源更新");
    if (UpgradeWnd::Instance) UpgradeWnd::Instance->Close();
    Object::Destroy(this);
    Debug::Log("开始正常游戏逻辑");
    finished = true;
    if (assetsReady) assetsReady();
    if (Engine* e = Engine::Current()) e->sceneManager().LoadScene(kMainScene);
}

}  // namespace naval
