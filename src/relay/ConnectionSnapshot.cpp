/*
 * Saves the connection record to its file and reads it back through the pack and unpack of
 * ConnSnapshot. Both ways do nothing when buffering is off, and both create the folder first.
 * Failures end in the log, and after Load the caller learns from Valid whether the record can be
 * used.
 */
#include "relay/ConnectionSnapshot.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "relay/Config.h"
#include "relay/wire/QelError.h"

namespace naval::libKandrel {

namespace fs = std::filesystem;

bool ConnectionSnapshot::EnsureFolder() {
    // A bare file name has an empty parent, meaning the current directory, so there is nothing to
    // create.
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
    // Packed in memory before the file is opened, so a record that cannot be packed leaves the
    // earlier file as it was.
    if (const int r = snapshot.pack(w, cs_relay::ConnSnapshot::CURRVERSION); r != 0) {
        logger_.LogError("snapshot pack error: " + cs_relay::QelError::Name(r));
        return;
    }
    // Written in place without truncation: an existing longer file keeps its tail, which Load
    // ignores. Never through a link planted in its place, which is replaced by a file.
    std::string error;
    bool replacedLink = false;
    const int fd = AtomicFile::OpenInPlace(FileName(), false, error, &replacedLink);
    if (replacedLink)
        logger_.LogError("snapshot file " + FileName() +
                         " was a symbolic link; it is removed, a new file is written");
    if (fd < 0) {
        logger_.LogError("snapshot file not opened: " + error);
        return;
    }
    const int written = AtomicFile::WriteAll(fd, w.getBeginPtr(), static_cast<size_t>(w.getUsedSize()));
    // A write error may show up only at close, so its result counts too; when both fail, the log
    // gives the write error, which came first.
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (written != 0 || closed != 0)
        logger_.LogError("snapshot file " + FileName() +
                         " not written: " + std::strerror(written != 0 ? written : closed));
}

void ConnectionSnapshot::Load() {
    if (!Config::ENABLE_BUFFERING) return;
    if (!EnsureFolder()) return;
    std::error_code ec;
    if (fs::is_symlink(FileName(), ec)) {
        // Not ours: the next save replaces it with a file.
        logger_.LogError("snapshot file " + FileName() + " is a symbolic link; it is not read");
        return;
    }
    std::string error;
    RegularFile::Failure failure = RegularFile::Failure::None;
    const std::optional<std::string> file =
        RegularFile::Read(FileName(), error, std::numeric_limits<std::uint64_t>::max(), &failure);
    if (!file) {
        // A missing file is normal before the first save and is logged as information, while other
        // failures are errors.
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
    // The count of bytes used is not compared with the file size, because a shorter record saved
    // over a longer one leaves a tail. The returns above do not touch valid, which starts as
    // false.
    valid = r == 0;
    if (!valid)
        logger_.LogError("snapshot file " + FileName() + " unreadable: " + cs_relay::QelError::Name(r));
}

}  // namespace naval::libKandrel
