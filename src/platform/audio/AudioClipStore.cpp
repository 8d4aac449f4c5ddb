/*
 * Finds sound clips by a path without extension and keeps each one it loads, along with the paths
 * that failed, so a repeated request touches no file. A request goes through the cache, the known
 * failures and the path check before it reaches the disk. The store owns the clips whose pointers
 * it hands out, and the per-folder stores are static, so they last until the process exits.
 */
#include "platform/audio/AudioClipStore.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/files/RegularFile.h"

namespace naval {

namespace {
// Relative, no "..", no empty or "." segments: lookups never leave the folder.
bool IsSafePath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos ||
        p.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Running to p.size() inclusive catches a trailing slash: "a/" gives "a", then an empty
    // segment at 2, which is refused.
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

AudioClipStore::AudioClipStore(std::filesystem::path root) : root_(std::move(root)) {}
// Defined here, where AudioClip is complete, as the cache's unique_ptr needs that to delete its
// clips.
AudioClipStore::~AudioClipStore() = default;

AudioClip* AudioClipStore::Load(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second.get();
    if (misses_.count(path) || !IsSafePath(path)) return nullptr;
    std::error_code ec;
    for (const char* ext : {"ogg", "wav"}) {
        const std::filesystem::path file = root_ / (std::string(path) + "." + ext);
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::string error;
        std::optional<std::string> bytes = RegularFile::Read(file, error);
        if (!bytes) {
            Debug::LogError("Sound file " + error);
            // A file that can't be read ends the search: a .wav beside a bad .ogg is not tried.
            break;
        }
        std::unique_ptr<AudioClip> clip =
            AudioClip::FromBytes(file.stem().string(), ext, std::move(*bytes), file.string());
        if (!clip) break;
        AudioClip* raw = clip.get();
        cache_.emplace(std::string(path), std::move(clip));
        return raw;
    }
    // Remembered, so a failure is logged once and a file added later isn't seen by this store.
    misses_.emplace(path);
    return nullptr;
}

AudioClipStore& AudioClipStore::ForCurrentEngine() {
    // One store per folder, kept for the process: clips outlive every source.
    static std::map<std::filesystem::path, std::unique_ptr<AudioClipStore>> stores;
    Engine* e = Engine::Current();
    const std::filesystem::path root = e ? e->resources().root() : std::filesystem::path("data");
    std::unique_ptr<AudioClipStore>& s = stores[root];
    if (!s) s = std::make_unique<AudioClipStore>(root);
    return *s;
}

}  // namespace naval
