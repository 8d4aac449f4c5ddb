/*
 * Two helpers tied to a scope: one records log messages for a test to query, the other provides a
 * folder on disk. Each sets itself up in its constructor and undoes that in its destructor, so a
 * test only has to keep the object alive.
 */
#pragma once

// Helpers shared by the engine's tests.

#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"

namespace naval::testing {

// Collects every log message while alive, and keeps stderr quiet.
class LogCapture {
public:
    LogCapture() {
        Debug::SetConsoleEcho(false);
        id_ = Debug::AddThreadedLogCallback([this](const std::string& m, const std::string&, LogType t) {
            // Messages may arrive from other threads, so the readers below take the same lock.
            std::lock_guard lock(mutex_);
            lines_.push_back({t, m});
        });
    }
    ~LogCapture() {
        // The callback holds this, so it has to be removed before the members are destroyed.
        Debug::RemoveCallback(id_);
        Debug::SetConsoleEcho(true);
    }
    bool Has(LogType type, const std::string& part) const {
        std::lock_guard lock(mutex_);
        for (const auto& [t, m] : lines_)
            if (t == type && m.find(part) != std::string::npos) return true;
        return false;
    }
    int Count(LogType type) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& l : lines_) n += l.first == type;
        return n;
    }
    std::vector<std::string> Messages() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& l : lines_) out.push_back(l.second);
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<LogType, std::string>> lines_;
    Debug::CallbackId id_;
};

// A fresh folder under the system temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("naval-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code remove_all reports a failure without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Write(const std::string& rel, const std::string& content) const {
        const auto p = path_ / rel;
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps line endings as given. The temporary stream closes at the end of the
        // statement, so the file is complete when the path is returned.
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }

private:
    std::filesystem::path path_;
};

}  // namespace naval::testing
