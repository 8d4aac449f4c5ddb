#pragma once

// The replay writer: the main thread hands it byte arrays, its own thread
// writes them to the file in the order they were handed over, so that file
// writes never happen on the main thread. Close writes what is still queued,
// joins the thread and closes the file: the last frames of a battle (the base
// kill) are in the file.
//
// The first array (the header) reaches the file at once, the others at most
// `FlushBound` later (in arrays or in wall time), so a client that is killed
// loses only the last moments of its recording. A file whose writing failed
// (a full disk) is removed unless it holds the header whole: the frames
// before the failure still play.
//
// The file is created new: when the chosen name is taken (a second battle of
// the same room on the same day), "_2", "_3", ... is put before the extension,
// so an earlier recording is never replaced.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace naval {

class LockStepReplayFile {
  public:
    struct FlushBound {
        int arrays = 60;  // two seconds of frames
        std::chrono::milliseconds every{2000};
    };

    // Opens a new file at `path` or the first free variant of it; Opened() tells whether it did.
    explicit LockStepReplayFile(const std::filesystem::path& path);
    LockStepReplayFile(const std::filesystem::path& path, FlushBound flush);
    ~LockStepReplayFile();
    LockStepReplayFile(const LockStepReplayFile&) = delete;
    LockStepReplayFile& operator=(const LockStepReplayFile&) = delete;

    bool Opened() const { return file_ != nullptr; }
    // The file written (the variant chosen).
    const std::filesystem::path& Path() const { return path_; }

    // Queues one array; ignored once closed.
    void WriteData(std::vector<uint8_t> bytes);
    // Writes what is queued, stops the thread and closes the file. False when a write failed
    // (logged with the file's name).
    bool Close();
    // Batches the writer thread has written so far (each one wake-up of it).
    int Rounds() const {
        std::lock_guard lock(mLock);
        return rounds_;
    }

  private:
    void Run();
    void Flush();

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    mutable std::mutex mLock;
    std::condition_variable wake_;
    std::deque<std::vector<uint8_t>> mWaitingQueue;
    // Touched only by the writer thread.
    std::deque<std::vector<uint8_t>> mWritingQueue;
    bool mIsRunning = false;
    FlushBound flush_;
    bool headHandedOver_ = false;
    bool headPending_ = false;  // the header waits for the writer, which writes it at once
    int rounds_ = 0;
    std::size_t headBytes_ = 0;  // the first array's size
    bool failed_ = false;
    std::string failure_;
    std::thread thread_;
};

}  // namespace naval
