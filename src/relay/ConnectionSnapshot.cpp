#include "relay/ConnectionSnapshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "platform/files/RegularFile.h"
#include "relay/Config.h"
#include "relay/wire/QelError.h"

namespace naval::libKandrel {

namespace fs = std::filesystem;

bool ConnectionSnapshot::EnsureFolder() {
    const fs::path folder = fs::path(FileName()).parent_path();
    if (folder.empty()) return true;
    std::error_code ec;
    if (fs::exists(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec) {
        logger_.LogError("snapshot folder " + folder.string() + " not created: " + ec.message());
        return false;
    }
    return true;
}

void ConnectionSnapshot::Save() {
    if (!Config::ENABLE_BUFFERING) return;
    if (!EnsureFolder()) return;
    cs_relay::QelWriteBuf w(1024);
    if (const int r = snapshot.pack(w, cs_relay::ConnSnapshot::CURRVERSION); r != 0) {
        logger_.LogError("snapshot pack error: " + cs_relay::QelError::Name(r));
        return;
    }
    // Opened without truncation: an existing longer file keeps its tail, which Load ignores.
    std::FILE* f = std::fopen(FileName().c_str(), "r+b");
    if (f == nullptr) f = std::fopen(FileName().c_str(), "w+b");
    if (f == nullptr) {
        logger_.LogError("snapshot file " + FileName() + " not opened: " + std::strerror(errno));
        return;
    }
    const size_t n = static_cast<size_t>(w.getUsedSize());
    const bool ok = std::fwrite(w.getBeginPtr(), 1, n, f) == n;
    const int closed = std::fclose(f);
    if (!ok || closed != 0)
        logger_.LogError("snapshot file " + FileName() + " not written: " + std::strerror(errno));
}

void ConnectionSnapshot::Load() {
    if (!Config::ENABLE_BUFFERING) return;
    if (!EnsureFolder()) return;
    std::string error;
    RegularFile::Failure failure = RegularFile::Failure::None;
    const std::optional<std::string> file =
        RegularFile::Read(FileName(), error, std::numeric_limits<std::uint64_t>::max(), &failure);
    if (!file) {
        if (failure == RegularFile::Failure::Missing)
            logger_.LogInfo("not found snapshot file");
        else
            logger_.LogError("snapshot file not read: " + error);
        return;
    }
    const std::vector<uint8_t> bytes(file->begin(), file->end());
    int32_t used = 0;
    const int r =
        snapshot.unpack(bytes, static_cast<int32_t>(bytes.size()), used, cs_relay::ConnSnapshot::CURRVERSION);
    valid = r == 0;
    if (!valid)
        logger_.LogError("snapshot file " + FileName() + " unreadable: " + cs_relay::QelError::Name(r));
}

}  // namespace naval::libKandrel
