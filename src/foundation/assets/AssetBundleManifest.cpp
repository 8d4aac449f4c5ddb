/*
 * Turns the manifest JSON into an in-memory list of archive names with their dependency lists,
 * answers lookups on it and writes it back as JSON or as text. FromArchive takes the entry out of
 * an opened archive and hands it to FromJson, the one parser here. Lookups scan the list in
 * document order, so a name listed twice answers with its first entry. No method changes the list
 * after construction; a different list means a new object.
 */
#include "foundation/assets/AssetBundleManifest.h"

#include <nlohmann/json.hpp>

#include "foundation/assets/AssetArchive.h"
#include "foundation/assets/AssetNames.h"
#include "platform/engine/Debug.h"

namespace naval {

std::unique_ptr<AssetBundleManifest> AssetBundleManifest::FromJson(std::string_view json,
                                                                   std::string_view origin) {
    // The false argument turns exceptions off, so malformed text comes back as a discarded value
    // that the next test catches.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("archives") || !j["archives"].is_array()) {
        Debug::LogError("Asset manifest " + std::string(origin) + ": not a manifest document");
        return nullptr;
    }
    auto refuse = [&](const std::string& name) {
        Debug::LogError("Asset manifest " + std::string(origin) + ": refused archive name \"" + name + "\"");
    };
    std::vector<Info> list;
    for (const auto& a : j["archives"]) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
            Debug::LogError("Asset manifest " + std::string(origin) + ": entry without a name");
            continue;
        }
        Info info;
        info.name = a["name"].get<std::string>();
        if (!IsSafeArchiveName(info.name)) {
            refuse(info.name);
            continue;
        }
        // One refused dependency drops the whole archive: with dependencies b, c, d and c refused,
        // d is not looked at, and the loop goes on with the next archive.
        bool ok = true;
        if (a.contains("dependencies") && a["dependencies"].is_array()) {
            for (const auto& d : a["dependencies"]) {
                const std::string dep = d.is_string() ? d.get<std::string>() : std::string("?");
                if (!IsSafeArchiveName(dep)) {
                    refuse(dep);
                    ok = false;
                    break;
                }
                info.dependencies.push_back(dep);
            }
        }
        // An archive whose dependencies cannot be trusted cannot be opened safely.
        if (ok) list.push_back(std::move(info));
    }
    // A list left empty, because the array was empty or no entry passed, still gives a manifest;
    // null means the document had the wrong shape.
    return std::make_unique<AssetBundleManifest>(std::move(list));
}

std::unique_ptr<AssetBundleManifest> AssetBundleManifest::FromArchive(const AssetArchive& archive) {
    std::string json;
    if (!archive.Read(kEntryName, json)) {
        Debug::LogError("Asset archive " + archive.origin() + ": no manifest in it");
        return nullptr;
    }
    return FromJson(json, archive.origin());
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (const Info& i : archives_) out.push_back(i.name);
    return out;
}

// An unknown name and an archive without dependencies both give an empty list; Contains tells them
// apart.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view name) const {
    for (const Info& i : archives_)
        if (i.name == name) return i.dependencies;
    return {};
}

bool AssetBundleManifest::Contains(std::string_view name) const {
    for (const Info& i : archives_)
        if (i.name == name) return true;
    return false;
}

std::string AssetBundleManifest::ToJson() const {
    nlohmann::json arr = nlohmann::json::array();
    // A braced list of pairs that start with a string becomes a JSON object, which is the shape
    // FromJson reads back.
    for (const Info& i : archives_) arr.push_back({{"name", i.name}, {"dependencies", i.dependencies}});
    return nlohmann::json{{"archives", arr}}.dump(1);
}

std::string AssetBundleManifest::ToText() const {
    std::string out = "ManifestFileVersion: 1\nArchives:\n";
    for (const Info& i : archives_) {
        out += "- Name: " + i.name + "\n  Dependencies:\n";
        for (const std::string& d : i.dependencies) out += "  - " + d + "\n";
    }
    return out;
}

}  // namespace naval
