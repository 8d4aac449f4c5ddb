/*
 * Packs in two passes over the sorted sub-folders, then writes the indexes. The first pass turns
 * each folder into one archive named by the hash of its bytes and records its dependency names and
 * asset paths. The second needs every archive name to be known, so it runs afterwards and turns
 * dependency names into ordered lists of archive files for the manifest. The path map comes last
 * and reuses those names. Any check that fails ends the run through one helper that sets the
 * error; what was written before stays on disk.
 */
#include "foundation/assets/AssetPacker.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "foundation/assets/AssetArchive.h"
#include "foundation/assets/AssetBundleManifest.h"
#include "foundation/assets/Sha256.h"

namespace naval {

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Write(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// What the first pass keeps of a folder for the second: deps holds folder names as read from
// ".deps", file the finished archive's name.
struct Bundle {
    std::string folder;
    std::vector<std::string> deps;
    std::string file;
};

}  // namespace

AssetPacker::Result AssetPacker::Pack(const fs::path& input, const fs::path& output) {
    Result res;
    auto fail = [&](std::string why) {
        res.ok = false;
        res.error = std::move(why);
        return res;
    };
    std::error_code ec;
    if (!fs::is_directory(input, ec)) return fail("input " + input.string() + " is not a folder");
    const fs::path outDir = output / "Android";
    fs::create_directories(outDir, ec);
    if (ec) return fail("cannot create " + outDir.string());

    std::vector<fs::path> folders;
    for (const auto& e : fs::directory_iterator(input))
        if (e.is_directory()) folders.push_back(e.path());
    // Directory iteration has no defined order, so folders, and the files below, are sorted to
    // give the same input the same entry order on each run.
    std::sort(folders.begin(), folders.end());

    std::map<std::string, Bundle> bundles;
    std::map<std::string, std::string> pathToFolder;
    nlohmann::json pathData = nlohmann::json::array();
    std::vector<std::pair<std::string, std::string>> pathEntries;  // path, folder
    for (const fs::path& folder : folders) {
        Bundle b;
        b.folder = folder.filename().string();
        std::vector<fs::path> files;
        // A ".deps" file is left out at any depth, but only the one directly in the folder is read
        // for dependencies.
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file() && e.path().filename() != ".deps") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::vector<AssetArchive::Entry> entries;
        std::set<std::string> names;
        for (const fs::path& f : files) {
            const fs::path rel = fs::relative(f, folder);
            std::string ext = rel.extension().string();
            if (!ext.empty()) ext.erase(0, 1);
            // For "Model/Ship.xml" below the folder, ext is "xml", assetPath is "Model/Ship" and
            // name is "Ship".
            const std::string assetPath = (rel.parent_path() / rel.stem()).generic_string();
            const std::string name = rel.stem().string();
            // Entries are stored by bare name, so within one folder "A/X.txt" and "B/X.txt" clash,
            // and so do "X.txt" and "X.xml".
            if (!names.insert(name).second)
                return fail("two assets named \"" + name + "\" in " + folder.string());
            // The path map gives one archive per asset path, so a path may occur in one folder
            // only, across the whole input.
            if (auto it = pathToFolder.find(assetPath); it != pathToFolder.end())
                return fail("asset path \"" + assetPath + "\" is in both " + it->second + " and " + b.folder);
            pathToFolder[assetPath] = b.folder;
            entries.push_back({name, ext, Read(f)});
            pathEntries.emplace_back(assetPath, b.folder);
        }
        const fs::path depsFile = folder / ".deps";
        if (fs::exists(depsFile)) {
            std::istringstream in(Read(depsFile));
            for (std::string line; std::getline(in, line);) {
                // Spaces go wherever they stand in the line, and carriage returns too, so files
                // with Windows line ends work; blank lines are skipped.
                line.erase(
                    std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == ' '; }),
                    line.end());
                if (!line.empty()) b.deps.push_back(line);
            }
        }
        const std::string bytes = AssetArchive::Pack(entries);
        if (bytes.empty()) return fail("cannot compress " + folder.string());
        // The name follows from the content: changed bytes give a new file name, while equal bytes
        // give the same one.
        b.file = Sha256Hex(bytes) + ".Android";
        if (!Write(outDir / b.file, bytes)) return fail("cannot write " + (outDir / b.file).string());
        bundles[b.folder] = b;
        res.archives[b.folder] = b.file;
    }

    // Dependencies closed over, deepest first, each once.
    std::vector<AssetBundleManifest::Info> infos;
    for (const fs::path& folder : folders) {
        const Bundle& b = bundles[folder.filename().string()];
        std::vector<std::string> order;
        std::set<std::string> seen, onPath;
        std::string cycle;
        // Depth-first walk that appends a folder after its dependencies. If A needs B and C, and
        // both need D, the order for A is D, B, C. onPath holds the folders still being walked,
        // seen the finished ones.
        std::function<bool(const std::string&)> visit = [&](const std::string& name) {
            if (!bundles.count(name)) {
                cycle = "unknown dependency \"" + name + "\"";
                return false;
            }
            // Meeting a folder that is still open means it depends on itself; without this test
            // the recursion would not end.
            if (onPath.count(name)) {
                cycle = "dependency cycle through \"" + name + "\"";
                return false;
            }
            if (seen.count(name)) return true;
            onPath.insert(name);
            for (const std::string& d : bundles[name].deps)
                if (!visit(d)) return false;
            onPath.erase(name);
            seen.insert(name);
            // The starting folder is visited too, for the cycle check, but is not listed as its
            // own dependency.
            if (name != b.folder) order.push_back(bundles[name].file);
            return true;
        };
        if (!visit(b.folder)) return fail(b.folder + ": " + cycle);
        infos.push_back({b.file, order});
    }
    const AssetBundleManifest manifest(infos);
    const std::string manifestArchive =
        AssetArchive::Pack({{std::string(AssetBundleManifest::kEntryName), "json", manifest.ToJson()}});
    if (!Write(outDir / "Android", manifestArchive) || !Write(outDir / "Android.manifest", manifest.ToText()))
        return fail("cannot write the manifest");

    std::sort(pathEntries.begin(), pathEntries.end());
    for (const auto& [path, folder] : pathEntries) {
        // Only the hash goes into the path map, so the ".Android" ending is cut off again.
        const std::string& file = bundles[folder].file;
        pathData.push_back(
            {{"Path", path}, {"Hash", file.substr(0, file.size() - std::string(".Android").size())}});
    }
    if (!Write(outDir / "PathData.txt", pathData.dump(1))) return fail("cannot write the path map");
    if (fs::exists(input / "NoticeData.xml"))
        fs::copy_file(input / "NoticeData.xml", output / "NoticeData.xml",
                      fs::copy_options::overwrite_existing, ec);
    res.ok = true;
    return res;
}

}  // namespace naval
