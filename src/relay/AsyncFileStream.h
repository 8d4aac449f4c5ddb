#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>

namespace naval::libKandrel {

// A file opened for writing whose appends run on a worker thread, one at a time, so that the
// game thread never waits for the disk. The worker is joined by Close (and the destructor),
// after the write in progress has finished.
class AsyncFileStream {
  public:
    // Called on the worker thread when a write has ended: 0, or the errno of the failure.
    using Completion = std::function<void(int error)>;

    AsyncFileStream() = default;
    ~AsyncFileStream() { Close(); }
    AsyncFileStream(const AsyncFileStream&) = delete;
    AsyncFileStream& operator=(const AsyncFileStream&) = delete;

    // Opens (creating it when missing) for writing at the end; `truncate` empties it first. Never
    // through a symbolic link: one in its place is replaced by a new file, and `replacedLink`
    // says so; anything else but a regular file is refused.
    bool Open(const std::string& path, bool truncate, std::string& error, bool* replacedLink = nullptr);
    // Cuts the file to `size` bytes and moves the write position to its new end.
    bool Truncate(int64_t size, std::string& error);
    // Appends synchronously; only when no asynchronous write is running.
    bool Write(std::span<const uint8_t> data, std::string& error);
    // Starts an append of `data`, which must stay untouched until `done` has run. False when the
    // file is not open or a write is still running.
    bool BeginWrite(std::span<const uint8_t> data, Completion done);

    bool IsOpen() const { return fd_ >= 0; }
    bool IsWriting() const;
    // Blocks until no write is running.
    void WaitIdle();
    void Close();

  private:
    void Run();
    static int WriteAll(int fd, std::span<const uint8_t> data);

    int fd_ = -1;
    std::thread worker_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool busy_ = false;
    bool stop_ = false;
    std::span<const uint8_t> job_;
    Completion done_;
};

}  // namespace naval::libKandrel
