#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace naval {

class Object;

// The built-in resource folder: assets by relative path without extension.
// Each asset is loaded once and kept for the life of the engine; misses are
// remembered too, so asking the folder first on every lookup stays cheap.
// A format registered later may make a path resolve to another file (a model
// wins over a template): the remembered answers are then checked again, and an
// asset replaced that way stays alive, since its users may still hold it.
class ResourceFolder {
  public:
    explicit ResourceFolder(std::filesystem::path root);
    ~ResourceFolder();

    const std::filesystem::path& root() const { return root_; }
    Object* Load(std::string_view path);
    template <class T>
    T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path));
    }
    // The file an asset path resolves to, empty when none.
    std::filesystem::path Resolve(std::string_view path) const;
    // Told each path that Load looks for on disk from now on (found or not), before it does;
    // empty: nobody is told. Tests watch that a battle's frames touch no file.
    void SetDiskObserver(std::function<void(std::string_view)> observer) {
        diskObserver_ = std::move(observer);
    }

  private:
    struct Entry {
        std::filesystem::path file;
        std::unique_ptr<Object> object;
    };
    void Recheck();

    std::filesystem::path root_;
    std::map<std::string, Entry, std::less<>> cache_;
    std::set<std::string, std::less<>> misses_;
    std::vector<std::unique_ptr<Object>> replaced_;
    std::uint64_t formats_ = 0;
    std::function<void(std::string_view)> diskObserver_;
};

}  // namespace naval
