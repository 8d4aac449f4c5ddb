#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace naval {

class AssetArchive;

// Which archives exist and, for each, all the archives it depends on (already
// closed over, in opening order). Stored as the JSON entry "AssetBundleManifest"
// of the manifest archive "Android":
//   {"archives": [{"name": "<hash>.Android", "dependencies": ["<hash>.Android", ...]}, ...]}
class AssetBundleManifest {
  public:
    struct Info {
        std::string name;
        std::vector<std::string> dependencies;
    };
    static constexpr std::string_view kEntryName = "AssetBundleManifest";

    AssetBundleManifest() = default;
    explicit AssetBundleManifest(std::vector<Info> archives) : archives_(std::move(archives)) {}

    // Null (and an error line naming `origin`) for bad JSON; names that could
    // leave the archive folder are refused one by one with an error line.
    static std::unique_ptr<AssetBundleManifest> FromJson(std::string_view json, std::string_view origin);
    static std::unique_ptr<AssetBundleManifest> FromArchive(const AssetArchive& archive);

    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetAllDependencies(std::string_view name) const;
    bool Contains(std::string_view name) const;
    const std::vector<Info>& archives() const { return archives_; }

    std::string ToJson() const;
    // The readable companion ("Android.manifest").
    std::string ToText() const;

  private:
    std::vector<Info> archives_;
};

}  // namespace naval
