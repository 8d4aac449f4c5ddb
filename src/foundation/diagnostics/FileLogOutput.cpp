#include "foundation/diagnostics/FileLogOutput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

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
    RemoveOldLogs(folder, kKeptLogFiles, path_);
    mIsRunning = true;
    mFileLogThread = std::thread([this] { Run(); });
}

namespace {
// The order of the names FileName gives: the time, then the suffix a second start in the same
// second gets (none counts as 0). Empty for other names.
std::optional<std::pair<std::string, long>> LogOrder(const std::string& name) {
    constexpr std::size_t kStamp = std::string_view("Log_yyyy-MM-dd_HH-mm-ss").size();
    if (name.size() < kStamp + 4 || name.rfind("Log_", 0) != 0 || !name.ends_with(".txt"))
        return std::nullopt;
    const std::string stamp = name.substr(0, kStamp);
    for (std::size_t i = 4; i < kStamp; ++i) {
        const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
        const bool sep = i == 8 || i == 11 || i == 14 || i == 17 || i == 20;
        if (digit == sep) return std::nullopt;
    }
    const std::string rest = name.substr(kStamp, name.size() - 4 - kStamp);
    if (rest.empty()) return std::pair{stamp, 0L};
    if (rest[0] != '_' || rest.size() < 2 || rest.size() > 8) return std::nullopt;
    for (std::size_t i = 1; i < rest.size(); ++i)
        if (rest[i] < '0' || rest[i] > '9') return std::nullopt;
    return std::pair{stamp, std::stol(rest.substr(1))};
}
}  // namespace

int FileLogOutput::RemoveOldLogs(const std::filesystem::path& folder, std::size_t keep,
                                 const std::filesystem::path& current) {
    std::vector<std::pair<std::pair<std::string, long>, std::filesystem::path>> logs;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (auto order = LogOrder(it->path().filename().string())) logs.emplace_back(*order, it->path());
    }
    std::sort(logs.begin(), logs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // This run's own file is always one of those kept, whatever the clock said when it was named.
    std::size_t kept =
        std::any_of(logs.begin(), logs.end(), [&](const auto& l) { return l.second == current; });
    int removed = 0;
    for (const auto& [order, path] : logs) {
        if (path == current) continue;
        if (kept < keep) {
            ++kept;
            continue;
        }
        if (std::filesystem::remove(path, ec)) ++removed;
    }
    return removed;
}

void FileLogOutput::Log(const LogData& data) {
    {
        std::lock_guard lock(mLogLock);
        if (!mIsRunning || mFailed) return;  // closed, never opened or unwritable: nowhere to write
        mWaitingLogQueue.push_back(data);
    }
    mLogPulse.notify_one();
}

void FileLogOutput::Run() {
    for (;;) {
        int error = 0;
        for (const LogData& d : mWritingLogQueue) {
            const std::string text = Format(d);
            if (std::fwrite(text.data(), 1, text.size(), mLogWriter) != text.size() ||
                std::fflush(mLogWriter) != 0) {
                error = errno;
                break;
            }
        }
        mWritingLogQueue.clear();
        if (error != 0) {
            // A full disk or a size limit: said once, on the console too, and the file is given
            // up; the game goes on.
            {
                std::lock_guard lock(mLogLock);
                mFailed = true;
                mWaitingLogQueue.clear();
            }
            Debug::LogError("Cannot write the log file " + path_.string() + ": " + std::strerror(error) +
                            "; later lines go to the console only");
        }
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
