// Feeds arbitrary bytes to everything that reads what the asset server sends: the
// asset archive reader (and the engine objects made from its entries), the
// manifest, the path map and the notice. The first byte picks the reader.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/assets/AssetArchive.h"
#include "foundation/assets/AssetBundleManifest.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/assets/AssetNames.h"
#include "foundation/assets/NoticeSerialization.h"
#include "FuzzSupport.h"

namespace {

using namespace naval;

using fuzz::Check;

void Archive(std::string_view bytes) {
    auto a = AssetArchive::FromBytes(bytes, "fuzz");
    if (!a) return;
    for (const std::string& name : a->names()) {
        std::string raw;
        Check(a->Read(name, raw));
        Check(raw.size() <= AssetArchive::kMaxPayload);
        a->LoadAsset(name);
    }
    if (auto m = AssetBundleManifest::FromArchive(*a)) m->GetAllAssetBundles();
}

void Manifest(std::string_view json) {
    auto m = AssetBundleManifest::FromJson(json, "fuzz");
    if (!m) return;
    // Only names that stay inside the archive folder survive.
    for (const std::string& name : m->GetAllAssetBundles()) {
        Check(IsSafeArchiveName(name));
        for (const std::string& dep : m->GetAllDependencies(name)) Check(IsSafeArchiveName(dep));
    }
    auto again = AssetBundleManifest::FromJson(m->ToJson(), "again");
    Check(again && again->GetAllAssetBundles() == m->GetAllAssetBundles());
    (void)m->ToText();
}

void PathMap(std::string_view json) {
    std::vector<AssetPathData> list;
    if (!AssetPathData::ParseList(json, list)) Check(list.empty());
}

void Notice(std::string_view xml) {
    NoticeData n;
    n.NoticeContent = "kept";
    if (!NoticeData::FromXml(xml, n)) Check(n.NoticeContent == "kept");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    naval::fuzz::QuietConsole();
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            Archive(rest);
            break;
        case 1:
            Manifest(rest);
            break;
        case 2:
            PathMap(rest);
            break;
        default:
            Notice(rest);
            break;
    }
    return 0;
}
