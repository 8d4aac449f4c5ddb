#pragma once

#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "foundation/diagnostics/ILogOutput.h"

namespace naval {

// Writes captured messages into a new text file per start,
// "<data folder>/Log/Log_yyyy-MM-dd_HH-mm-ss.txt", on a writer thread. Logging
// threads only enqueue under the lock; the writer swaps the queues and writes
// without it. Close drains what is queued, joins the writer and closes the file.
// Only the newest kKeptLogFiles log files of the folder are kept (this run's among
// them). A write that fails (a full disk, a size limit) gives one error line and
// ends the file; the lines after it reach the console and callbacks only.
class FileLogOutput final : public ILogOutput {
  public:
    static constexpr const char* LogPath = "Log";
    static constexpr std::size_t kKeptLogFiles = 10;

    // The engine's writable data folder and the local time now.
    FileLogOutput();
    FileLogOutput(const std::filesystem::path& filesPath, std::time_t now);
    ~FileLogOutput() override;

    void Log(const LogData& data) override;
    void Close() override;

    // The file written, empty when none could be opened.
    const std::filesystem::path& FilePath() const { return path_; }

    // "Log_yyyy-MM-dd_HH-mm-ss.txt" for a local time.
    static std::string FileName(std::time_t localTime);
    // The bytes one message adds to the file.
    static std::string Format(const LogData& data);
    // Removes the log files of `folder` (by their names' times) beyond the newest `keep`,
    // never `current`; the number removed.
    static int RemoveOldLogs(const std::filesystem::path& folder, std::size_t keep,
                             const std::filesystem::path& current);

  private:
    void Open(const std::filesystem::path& filesPath, std::time_t now);
    void Run();

    std::deque<LogData> mWaitingLogQueue;
    std::deque<LogData> mWritingLogQueue;
    std::mutex mLogLock;
    std::condition_variable mLogPulse;
    std::thread mFileLogThread;
    bool mIsRunning = false;
    bool mFailed = false;  // a write failed: the file is given up
    std::FILE* mLogWriter = nullptr;
    std::filesystem::path path_;
};

}  // namespace naval
