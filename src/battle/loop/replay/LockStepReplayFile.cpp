/*
 * Moves byte arrays from the caller's thread to a file through two queues. WriteData fills the
 * waiting queue under mLock; Run swaps it with the empty writing queue and does the file work
 * unlocked, so a slow disk does not hold up WriteData. Close clears mIsRunning, lets Run drain the
 * queue, joins it and only then closes the file and judges the result.
 */
#include "battle/loop/replay/LockStepReplayFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/engine/Debug.h"

namespace naval {

namespace {

constexpr size_t kWriteBuffer = 20480;
// Variants tried after the name itself.
constexpr int kMaxVariants = 999;

// For a/Replay.bin, n = 1 gives the path itself and n = 2 gives a/Replay_2.bin.
std::filesystem::path Variant(const std::filesystem::path& path, int n) {
    if (n == 1) return path;
    std::filesystem::path out = path.parent_path();
    out /= path.stem().string() + "_" + std::to_string(n) + path.extension().string();
    return out;
}

}  // namespace

LockStepReplayFile::LockStepReplayFile(const std::filesystem::path& path)
    : LockStepReplayFile(path, FlushBound{}) {}

LockStepReplayFile::LockStepReplayFile(const std::filesystem::path& path, FlushBound flush) : flush_(flush) {
    std::error_code ec;
    // The error code is not looked at here: a directory that could not be made shows up as a
    // failed fopen below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    for (int n = 1; n <= kMaxVariants + 1 && file_ == nullptr; ++n) {
        const std::filesystem::path candidate = Variant(path, n);
        // "x": created new or not at all, so a file that exists is never replaced.
        file_ = std::fopen(candidate.c_str(), "wbx");
        if (file_ != nullptr) {
            path_ = candidate;
        } else if (errno != EEXIST) {
            Debug::LogError("replay: cannot create " + candidate.string() + ": " + std::strerror(errno));
            return;
        }
    }
    if (file_ == nullptr) {
        Debug::LogError("replay: every name for " + path.string() + " is taken; the battle is not recorded");
        return;
    }
    // setvbuf has to come before the first write to the stream.
    std::setvbuf(file_, nullptr, _IOFBF, kWriteBuffer);
    Debug::Log("replay: recording to " + path_.string());
    mIsRunning = true;
    // Started last, since Run reads file_ and mIsRunning as soon as it begins.
    thread_ = std::thread([this] { Run(); });
}

LockStepReplayFile::~LockStepReplayFile() {
    Close();
}

void LockStepReplayFile::WriteData(std::vector<uint8_t> bytes) {
    bool wake = false;
    {
        std::lock_guard lock(mLock);
        if (!mIsRunning) return;
        if (!headHandedOver_) {
            headBytes_ = bytes.size();
            headHandedOver_ = true;
            headPending_ = true;
            wake = true;
        }
        mWaitingQueue.push_back(std::move(bytes));
        // The writer sleeps through a bound's worth of arrays: one wake-up for all of them, not
        // one a frame.
        if (mWaitingQueue.size() == static_cast<std::size_t>(std::max(flush_.arrays, 1))) wake = true;
    }
    if (wake) wake_.notify_one();
}

void LockStepReplayFile::Run() {
    const std::size_t bound = static_cast<std::size_t>(std::max(flush_.arrays, 1));
    std::unique_lock lock(mLock);
    const auto due = [&] { return !mIsRunning || headPending_ || mWaitingQueue.size() >= bound; };
    while (true) {
        // Arrays handed over while the writer waits reach the disk by the count or, at the
        // latest, one bound of time after the wait began.
        if (!due()) wake_.wait_until(lock, std::chrono::steady_clock::now() + flush_.every, due);
        // An empty queue means the wait timed out or Close was called; only the latter ends the
        // thread.
        if (mWaitingQueue.empty()) {
            if (!mIsRunning) return;  // everything handed over is written
            continue;
        }
        mWaitingQueue.swap(mWritingQueue);
        headPending_ = false;
        ++rounds_;
        lock.unlock();
        for (const std::vector<uint8_t>& bytes : mWritingQueue) {
            // After a failed write the rest is dropped, so no later array lands behind a gap.
            if (failed_) break;
            if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
                failed_ = true;
                failure_ = std::strerror(errno);
            }
        }
        mWritingQueue.clear();
        Flush();
        lock.lock();
    }
}

// Writer thread only (and Close once the thread is joined).
void LockStepReplayFile::Flush() {
    if (std::fflush(file_) != 0 && !failed_) {
        failed_ = true;
        failure_ = std::strerror(errno);
    }
}

bool LockStepReplayFile::Close() {
    {
        std::lock_guard lock(mLock);
        // A second call, or one on a file that never opened, ends here without touching the thread
        // or file_.
        if (!mIsRunning) return !failed_;
        mIsRunning = false;
    }
    wake_.notify_one();
    // Once the thread is joined, file_, failed_ and failure_ can be used without the lock.
    if (thread_.joinable()) thread_.join();
    Flush();
    if (std::fclose(file_) != 0 && !failed_) {
        failed_ = true;
        failure_ = std::strerror(errno);
    }
    file_ = nullptr;
    if (failed_) {
        std::error_code ec;
        // Measured after fclose, when no bytes are left in the stream's buffer.
        const std::uintmax_t size = std::filesystem::file_size(path_, ec);
        // With a header of 100 bytes, a file of 99 is removed and one of 103 stays.
        if (ec || size == 0 || size < headBytes_) {
            std::filesystem::remove(path_, ec);
            Debug::LogError("replay: writing " + path_.string() + " failed: " + failure_ +
                            "; the file holds no whole header and is removed");
        } else {
            Debug::LogError("replay: writing " + path_.string() + " failed: " + failure_ + "; the " +
                            std::to_string(size) + " bytes written before stay");
        }
    }
    return !failed_;
}

}  // namespace naval
