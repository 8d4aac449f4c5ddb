#include "foundation/diagnostics/FileLogOutput.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {
const std::string kDashes(117, '-');
}

FileLogOutput::FileLogOutput() {
    Open(Application::persistentDataPath(), std::time(nullptr));
}

FileLogOutput::FileLogOutput(const std::filesystem::path& filesPath, std::time_t now) {
    Open(filesPath, now);
}

FileLogOutput::~FileLogOutput() {
    Close();
}

std::string FileLogOutput::FileName(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "Log_%Y-%m-%d_%H-%M-%S.txt", &tm);
    return buf;
}

std::string FileLogOutput::Format(const LogData& d) {
    if (d.Level < LogLevel::ERROR) return "\t" + d.Log + "\n";
    return kDashes + "\n\t" + d.Log + "\n\n" + d.Track + "\n" + kDashes + "\n";
}

void FileLogOutput::Open(const std::filesystem::path& filesPath, std::time_t now) {
    if (filesPath.empty()) {
        // Without a data folder the file would land in the working directory.
        Debug::LogWarning("No writable data folder: the log is not written to a file");
        return;
    }
    const std::filesystem::path folder = filesPath / LogPath;
    const std::string name = FileName(now);
    path_ = folder / name;
    Debug::Log(path_.string());
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A second start within the same second must not wipe the first one's log:
    // open exclusively and count up a suffix instead of deleting the old file.
    const std::string stem = name.substr(0, name.size() - 4);
    for (int i = 0; i < 100 && !mLogWriter; ++i) {
        const std::filesystem::path p =
            i == 0 ? folder / name : folder / (stem + "_" + std::to_string(i) + ".txt");
        mLogWriter = std::fopen(p.c_str(), "wxb");
        if (mLogWriter) {
            path_ = p;
        } else if (errno != EEXIST) {
            Debug::LogError("Cannot open the log file " + p.string() + ": " + std::strerror(errno));
            break;
        }
    }
    if (!mLogWriter) {
        path_.clear();
        return;
    }
    mIsRunning = true;
    mFileLogThread = std::thread([this] { Run(); });
}

void FileLogOutput::Log(const LogData& data) {
    {
        std::lock_guard lock(mLogLock);
        if (!mIsRunning) return;  // closed (or never opened): nothing to write to
        mWaitingLogQueue.push_back(data);
    }
    mLogPulse.notify_one();
}

void FileLogOutput::Run() {
    for (;;) {
        for (const LogData& d : mWritingLogQueue) {
            const std::string text = Format(d);
            std::fwrite(text.data(), 1, text.size(), mLogWriter);
            std::fflush(mLogWriter);
        }
        mWritingLogQueue.clear();
        std::unique_lock lock(mLogLock);
        mLogPulse.wait(lock, [this] { return !mWaitingLogQueue.empty() || !mIsRunning; });
        if (mWaitingLogQueue.empty()) return;  // closed and drained
        std::swap(mWaitingLogQueue, mWritingLogQueue);
    }
}

void FileLogOutput::Close() {
    {
        std::lock_guard lock(mLogLock);
        mIsRunning = false;
    }
    mLogPulse.notify_one();
    if (mFileLogThread.joinable()) mFileLogThread.join();
    if (mLogWriter) {
        std::fclose(mLogWriter);
        mLogWriter = nullptr;
    }
}

}  // namespace naval
