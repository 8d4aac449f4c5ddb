#pragma once

#include <filesystem>
#include <string>

namespace naval {

// The writable data folder: the --data-dir override, else $XDG_DATA_HOME/naval,
// else ~/.local/share/naval. Created when missing.
class DataFolder {
public:
    static std::filesystem::path Resolve(const std::filesystem::path& overrideDir = {});
    // The folder of the current engine (Application.persistentDataPath).
    static std::string persistentDataPath();
};

}  // namespace naval
