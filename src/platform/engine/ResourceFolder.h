#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace naval {

class Object;

// The built-in resource folder: assets by relative path without extension.
// Each asset is loaded once and kept for the life of the engine; misses are
// remembered too, so asking the folder first on every lookup stays cheap.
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

private:
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> cache_;
    std::set<std::string, std::less<>> misses_;
};

}  // namespace naval
