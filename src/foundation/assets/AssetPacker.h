#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace naval {

// Builds an asset server tree from a folder: every sub-folder of the input is
// one archive holding its files (asset path = path below the sub-folder,
// without extension); an optional ".deps" file in a sub-folder names the
// sub-folders it depends on, one per line. The output gets
//   Android/<sha256>.Android   the archives
//   Android/Android            the manifest archive, and Android/Android.manifest
//   Android/PathData.txt       the path map
//   NoticeData.xml             copied when the input has one
class AssetPacker {
  public:
    struct Result {
        bool ok = false;
        std::string error;
        std::map<std::string, std::string> archives;  // sub-folder -> archive file name
    };
    static Result Pack(const std::filesystem::path& input, const std::filesystem::path& output);
};

}  // namespace naval
