#include "foundation/services/TableServices.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/CommonFunc.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/tables/ITableManager.h"
#include "foundation/tables/TableRegistry.h"
#include "foundation/tables/TableSource.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {
Object* AssetLookup(std::string_view path) {
    return AssetBundleUpdate::GetAsset(path);
}
}  // namespace

void TableServices::Connect() {
    AssetBundleUpdate::assetsReady = [] {
        UseAssetLookup();
        WarmTables();
    };
}

void TableServices::UseAssetLookup() {
    TableSource::Set([](std::string_view path) { return AssetLookup(path); });
    CommonFunc::SetAssetLookup([](std::string_view path) { return AssetLookup(path); });
}

std::size_t TableServices::WarmTables() {
    const auto start = std::chrono::steady_clock::now();
    std::size_t loaded = 0;
    const std::vector<ITableManager*>& all = TableRegistry::All();
    for (const ITableManager* m : all) loaded += m->Loaded() ? 1 : 0;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char took[32];
    std::snprintf(took, sizeof took, "%.1f", ms);
    const std::string line = "Tables: " + std::to_string(loaded) + " of " + std::to_string(all.size()) +
                             " tables ready in " + took + " ms";
    if (loaded == all.size())
        Debug::Log(line);
    else
        Debug::LogError(line + "; the others are missing or unreadable");
    return loaded;
}

void TableServices::Disconnect() {
    AssetBundleUpdate::assetsReady = nullptr;
    TableSource::Set({});
    CommonFunc::SetAssetLookup({});
}

}  // namespace naval
