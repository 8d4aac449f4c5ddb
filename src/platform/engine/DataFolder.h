#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace naval {

// The writable data folder: the --data-dir override, else $XDG_DATA_HOME/naval,
// else ~/.local/share/naval. Created when missing.
class DataFolder {
  public:
    static std::filesystem::path Resolve(const std::filesystem::path& overrideDir = {});

    // Where the built-in resource folder was looked for, and the first that
    // holds the tables (empty when none does).
    struct ResourceSearch {
        std::filesystem::path found;
        std::vector<std::filesystem::path> looked;
    };
    // The built-in resource folder when none is given: "data" in `workingDir`,
    // else beside the executable: "data" in its folder, the installed layout's
    // "../share/naval/data", and "data" in the folders above it up to a source
    // tree whose build tree holds it. A folder counts when it holds TxtTable.
    static ResourceSearch FindResources(const std::filesystem::path& executable,
                                        const std::filesystem::path& workingDir);
    // This process's executable (from /proc, else `argv0` as given).
    static std::filesystem::path Executable(const char* argv0);
};

}  // namespace naval
