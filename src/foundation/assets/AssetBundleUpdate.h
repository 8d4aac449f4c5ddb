#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/assets/AssetArchive.h"
#include "foundation/assets/AssetBundleManifest.h"
#include "foundation/assets/NoticeSerialization.h"
#include "foundation/assets/WebRequest.h"
#include "platform/engine/Component.h"

namespace naval {

class GameObject;
class Object;

// One entry of the path map file "PathData.txt".
struct AssetPathData {
    std::string Path;
    std::string Hash;
    // The entries of a JSON array of {"Path", "Hash"} objects; false when the text is not one.
    static bool ParseList(std::string_view json, std::vector<AssetPathData>& out);
};

// The asset lookup (static part: the asset store) and the update scene's
// component that fills it at start-up.
class AssetBundleUpdate : public Component {
  public:
    // ---- asset store ----
    static inline std::string ServerABPath;
    static inline std::string LocalABPath;
    static inline std::string InsideABPath;
    static inline std::map<std::string, std::string> _assetNames;
    static inline std::map<std::string, std::unique_ptr<AssetArchive>> memoryList;
    static inline std::unique_ptr<AssetBundleManifest> curConfig;
    static inline std::unique_ptr<AssetArchive> _tempAb;
    static constexpr const char* AssetConfigName = "PathData.txt";
    static constexpr const char* kPlatform = "Android";

    // The packaged archive folder: "file://" + streaming-asset folder + "/Android/".
    static std::string InsidePath();
    // Whether the packaged folder lacks the file (the manifest or an archive).
    static bool PackagedFileMissing(const std::string& name);
    // Re-binds the shaders of a freshly loaded object; installed by the renderer.
    static inline std::function<void(Object*)> shaderRebinder;
    // Runs when the update has finished, just before "Main Scene" loads: the
    // program points the table and asset readers at GetAsset and warms the tables.
    static inline std::function<void()> assetsReady;

    static Object* GetAsset(std::string_view path);
    // Whether GetAsset would find something at `path` to load (built in, or in the path
    // map), for assets that may be absent; asks without an error line.
    static bool HasAsset(std::string_view path);
    template <class T>
    static T* GetAsset(std::string_view path) {
        return dynamic_cast<T*>(GetAsset(path));
    }
    static std::unique_ptr<AssetArchive> LocalLoadAsset(const std::string& name);
    static void GetLocalAsset(const std::string& path);
    static void ResetShader(Object* obj);
    // Forgets folders, path map, manifest and cache (tests, and a fresh process).
    static void ResetStore();

    // ---- update component ----
    bool update = false;
    GameObject* noticeObj = nullptr;
    std::string noticeContent;
    std::string serverIp;
    std::unique_ptr<AssetBundleManifest> localConfig;
    std::unique_ptr<AssetBundleManifest> serConfig;
    std::vector<std::string> updateList;
    bool _localPathHasABAsset = false;
    std::unique_ptr<WebRequest> assetWww;
    // The notice, manifests and path map are small documents read into memory with a
    // short deadline; archives stream to a file beside their final name.
    WebRequest::Limits documentLimits;
    WebRequest::Limits archiveLimits;
    static constexpr std::uint64_t kMaxDocumentBytes = 16ull << 20;
    static constexpr long kDocumentTimeoutSeconds = 20;
    // An archive that arrives slower than this for the stall time is given up.
    static constexpr long kArchiveMinBytesPerSecond = 1024;
    static constexpr long kArchiveTimeoutSeconds = 600;
    std::string dataFolder;  // the writable data folder
    bool finished = false;   // the update reached the main scene load
    int failedDownloads = 0;
    bool gaveUp = false;  // a transfer ran out of time: the rest of the update is left for the next start

    AssetBundleUpdate();
    ~AssetBundleUpdate() override;

    Coroutine CompareConfig();
    Coroutine DownAsset();
    Coroutine LoadAsset();
    Coroutine ProcessUpdate();
    void ToLoad();
    void SetUpdateProgress(float fraction);
    static bool SaveBytes(const std::string& folder, const std::string& fileName, std::string_view bytes);
    void UpdateFinish();

    static constexpr const char* kMainScene = "Main Scene";

  protected:
    void Start() override;

  private:
    Coroutine Run();
    Coroutine Fetch(std::string url);
    Coroutine FetchToFile(std::string url, std::string file);
    Coroutine Watch();
    void GoOnWithLocal();
    void ShowTip(const std::string& text);
    void LoadPathMap();
    // Moves a fetched archive from its temporary file to its name once it hashes to that name and
    // opens within the archive limits; otherwise removes it and says why.
    std::string KeepArchive(const std::string& part, const std::string& name, const std::string& sha256);
    void RemoveStaleTemps();
    // Drops from the local manifest (and the folder) every kept archive that does not open within
    // the archive limits, or is neither kept nor packaged, so that the update fetches it again.
    void DropBrokenKeptArchives();

    NoticeSerialization notice_;
    // The server's path map, saved only together with the manifest once every archive is in.
    std::string serverPathMap_;
    bool haveServerPathMap_ = false;
};

}  // namespace naval
