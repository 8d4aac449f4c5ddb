#pragma once

#include <string>

#include "relay/Logger.h"
#include "relay/wire/ConnSnapshot.h"

namespace naval::libKandrel {

// Keeps the record of the current connection in "conn_snapshot.bin" in the buffer folder. File
// errors are logged and never reach the caller.
class ConnectionSnapshot {
  public:
    static constexpr const char* kFileName = "conn_snapshot.bin";

    // `path` is the buffer folder, ending in a slash; the file name is appended to it.
    ConnectionSnapshot(Logger& logger, std::string path) : logger_(logger), path(std::move(path)) {}

    void Load();
    void Save();

    bool Valid() const { return valid; }
    cs_relay::ConnSnapshot& Snapshot() { return snapshot; }
    std::string FileName() const { return path + kFileName; }

  private:
    // Creates the buffer folder when it is missing; false (logged) when that fails.
    bool EnsureFolder();

    Logger& logger_;
    bool valid = false;
    cs_relay::ConnSnapshot snapshot;
    std::string path;
};

}  // namespace naval::libKandrel
