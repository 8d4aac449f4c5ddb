#include "platform/engine/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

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
        dir = std::filesystem::path(".naval");
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Debug::LogError("Cannot create the data folder " + dir.string() + ": " + ec.message());
    return dir;
}

std::string DataFolder::persistentDataPath() {
    Engine* e = Engine::Current();
    return e ? e->config().dataDir.string() : std::string();
}

}  // namespace naval
