/*
 * Works out where the program keeps its writable data and where its built-in resources lie, from
 * the environment, the working folder and the executable's path. Executable supplies the kind of
 * path that FindResources searches around. File system errors are taken as codes rather than
 * thrown.
 */
#include "platform/engine/DataFolder.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/engine/Debug.h"

namespace naval {

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& overrideDir) {
    std::filesystem::path dir;
    if (!overrideDir.empty()) {
        dir = overrideDir;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        // The base directory rules ignore relative values.
        dir = std::filesystem::path(xdg) / "naval";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".local" / "share" / "naval";
    } else {
        // With no usable home the path is relative, so it depends on the folder the process runs
        // in.
        dir = std::filesystem::path(".naval");
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A failure is only logged; the caller still gets the path, which may then not exist.
    if (ec) Debug::LogError("Cannot create the data folder " + dir.string() + ": " + ec.message());
    return dir;
}

DataFolder::ResourceSearch DataFolder::FindResources(const std::filesystem::path& executable,
                                                     const std::filesystem::path& workingDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> candidates{workingDir / "data"};
    fs::path exeDir = fs::weakly_canonical(fs::absolute(executable, ec), ec).parent_path();
    if (!exeDir.empty()) {
        candidates.push_back(exeDir / "data");
        candidates.push_back(exeDir.parent_path() / "share" / "naval" / "data");
        // A build tree: build/<preset>/apps/naval/naval beside the source's data.
        fs::path up = exeDir;
        // From /src/build/debug/apps/naval the four levels are apps, debug, build and /src, which
        // gives /src/data. The root is its own parent, and that ends the climb early.
        for (int level = 0; level < 4 && up.has_parent_path() && up.parent_path() != up; ++level) {
            up = up.parent_path();
            candidates.push_back(up / "data");
        }
    }
    ResourceSearch search;
    for (const fs::path& c : candidates) {
        // Normalised so that a folder reached two ways, as when the program runs from its own
        // folder, is tried and listed once.
        const fs::path dir = c.lexically_normal();
        if (std::find(search.looked.begin(), search.looked.end(), dir) != search.looked.end()) continue;
        search.looked.push_back(dir);
        if (fs::is_directory(dir / "TxtTable", ec)) {
            search.found = dir;
            break;
        }
    }
    return search;
}

std::filesystem::path DataFolder::Executable(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    return argv0 != nullptr ? std::filesystem::path(argv0) : std::filesystem::path();
}

}  // namespace naval
