#pragma once

// Where replay files go and which typed names may name one. A replay is
// written only straight inside the replay folder, and a name typed in the
// replay panel is a plain file name: no folder, no "..", no separator.

#include <filesystem>
#include <optional>
#include <string>

namespace naval {

class ReplayPaths {
  public:
    static constexpr size_t kMaxName = 200;

    // A plain file name: not empty, at most kMaxName bytes, no separator, no control
    // character, not starting with '.' (which also refuses "." and "..").
    static bool PlainName(const std::string& name);
    // The replay file a typed name (without extension) names in `folder`; none for a name that
    // is not plain.
    static std::optional<std::filesystem::path> TypedFile(const std::filesystem::path& folder,
                                                          const std::string& name);
    // Whether `file` lies straight inside `folder` under a plain name.
    static bool InFolder(const std::filesystem::path& folder, const std::filesystem::path& file);
};

}  // namespace naval
