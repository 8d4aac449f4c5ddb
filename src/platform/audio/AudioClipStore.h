#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace naval {

class AudioClip;

// Sound clips of the built-in resource folder by path without extension
// (".ogg" first, then ".wav"). Each clip is read once and kept for the life of
// the store, so sources may hold plain pointers to it.
class AudioClipStore {
  public:
    explicit AudioClipStore(std::filesystem::path root);
    ~AudioClipStore();

    const std::filesystem::path& root() const { return root_; }
    // Null for a missing or broken clip (a broken one is reported once).
    AudioClip* Load(std::string_view path);

    // The store of the current engine's resource folder, made on first use.
    static AudioClipStore& ForCurrentEngine();

  private:
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> cache_;
    std::set<std::string, std::less<>> misses_;
};

}  // namespace naval
