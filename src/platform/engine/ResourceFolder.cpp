/*
 * Maps an asset path to a file under the root, loads it through AssetLoader and remembers both
 * assets and misses. Load first compares the serial of the known formats with the one it last saw,
 * then tries the cache, then the misses, and searches the disk for a path that neither answers.
 * The folder owns what it loads and hands out raw pointers.
 */
#include "platform/engine/ResourceFolder.h"

#include <fstream>
#include <sstream>

#include "platform/engine/AssetLoader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/files/RegularFile.h"

namespace naval {

namespace {
// Relative, no "..", no empty or "." segments: lookups never leave the folder.
bool IsSafePath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos ||
        p.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The <= lets a trailing slash yield an empty last segment: for "a/" start reaches 2, the
    // size, and the path is refused.
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        const std::string_view seg = p.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

ResourceFolder::ResourceFolder(std::filesystem::path root)
    : root_(std::move(root)), formats_(AssetLoader::FormatsSerial()) {}
ResourceFolder::~ResourceFolder() = default;

std::filesystem::path ResourceFolder::Resolve(std::string_view path) const {
    if (!IsSafePath(path)) return {};
    std::error_code ec;
    for (const std::string& ext : AssetLoader::KnownExtensions()) {
        std::filesystem::path f = root_ / (std::string(path) + "." + ext);
        // The order of the known extensions decides which file wins when several share the path.
        if (std::filesystem::is_regular_file(f, ec)) return f;
    }
    return {};
}

// Forgets every miss and retires each asset whose path no longer resolves to the file it came
// from. Nothing is loaded here; Load does that when the path is next asked for.
void ResourceFolder::Recheck() {
    formats_ = AssetLoader::FormatsSerial();
    misses_.clear();
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (Resolve(it->first) == it->second.file) {
            ++it;
            continue;
        }
        replaced_.push_back(std::move(it->second.object));
        it = cache_.erase(it);
    }
}

Object* ResourceFolder::Load(std::string_view path) {
    if (formats_ != AssetLoader::FormatsSerial()) Recheck();
    if (auto it = cache_.find(path); it != cache_.end()) return it->second.object.get();
    if (misses_.find(path) != misses_.end()) return nullptr;
    if (diskObserver_) diskObserver_(path);
    const std::filesystem::path file = Resolve(path);
    if (file.empty()) {
        misses_.emplace(path);
        return nullptr;
    }
    std::string error;
    std::optional<std::string> bytes = RegularFile::Read(file, error);
    if (!bytes) {
        Debug::LogError("Cannot read resource file " + error);
        // An unreadable file is not tried again until the formats change, so repeated lookups do
        // not repeat the error.
        misses_.emplace(path);
        return nullptr;
    }
    const std::string ext = file.extension().string().substr(1);
    const std::string stem = file.stem().string();
    std::unique_ptr<Object> obj = AssetLoader::FromBytes(stem, ext, std::move(*bytes), file.string());
    if (!obj) {
        misses_.emplace(path);
        return nullptr;
    }
    Object* raw = obj.get();
    cache_.emplace(std::string(path), Entry{file, std::move(obj)});
    return raw;
}

}  // namespace naval
