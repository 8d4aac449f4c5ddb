// naval_asset_packer INPUT OUTPUT: builds an asset server tree (archives,
// manifest, path map) from a folder of archive sub-folders.

#include <cstdio>

#include "foundation/assets/AssetPacker.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const naval::AssetPacker::Result r = naval::AssetPacker::Pack(argv[1], argv[2]);
    if (!r.ok) {
        std::fprintf(stderr, "naval_asset_packer: %s\n", r.error.c_str());
        return 1;
    }
    for (const auto& [folder, file] : r.archives)
        std::printf("%s -> Android/%s\n", folder.c_str(), file.c_str());
    return 0;
}
