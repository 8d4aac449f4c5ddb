/*
 * Writes to a file either on the calling thread or through one worker thread that takes a single
 * job at a time. BeginWrite hands a job over under the mutex, and busy_ stays set until the worker
 * has written it and run its completion. Truncate and Write wait for that first, so they do not
 * overlap a pending job.
 */
#include "relay/AsyncFileStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/AtomicFile.h"

namespace naval::libKandrel {

bool AsyncFileStream::Open(const std::string& path, bool truncate, std::string& error, bool* replacedLink) {
    Close();
    fd_ = AtomicFile::OpenInPlace(path, truncate, error, replacedLink);
    if (fd_ < 0) return false;
    if (::lseek(fd_, 0, SEEK_END) < 0) {
        error = path + ": " + std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    // Close has just set this; a worker started with it still set would exit at once.
    stop_ = false;
    worker_ = std::thread(&AsyncFileStream::Run, this);
    return true;
}

bool AsyncFileStream::Truncate(int64_t size, std::string& error) {
    WaitIdle();
    // ftruncate leaves the file offset alone, so it is moved to the new end; after shrinking, the
    // next write would otherwise leave a gap.
    if (fd_ < 0 || ::ftruncate(fd_, size) != 0 || ::lseek(fd_, 0, SEEK_END) < 0) {
        error = fd_ < 0 ? "file not open" : std::strerror(errno);
        return false;
    }
    return true;
}

bool AsyncFileStream::Write(std::span<const uint8_t> data, std::string& error) {
    WaitIdle();
    if (fd_ < 0) {
        error = "file not open";
        return false;
    }
    if (const int e = WriteAll(fd_, data); e != 0) {
        error = std::strerror(e);
        return false;
    }
    return true;
}

bool AsyncFileStream::BeginWrite(std::span<const uint8_t> data, Completion done) {
    std::lock_guard lock(mutex_);
    if (fd_ < 0 || busy_ || stop_) return false;
    busy_ = true;
    // Only the span is kept, so the caller's bytes must stay valid until the write is done.
    job_ = data;
    done_ = std::move(done);
    wake_.notify_one();
    return true;
}

bool AsyncFileStream::IsWriting() const {
    std::lock_guard lock(mutex_);
    return busy_;
}

void AsyncFileStream::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_; });
}

void AsyncFileStream::Close() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        wake_.notify_one();
    }
    // Joining comes before closing, because the worker may still be writing to the descriptor.
    if (worker_.joinable()) worker_.join();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void AsyncFileStream::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || busy_; });
        // Testing busy_ and not stop_ means a job accepted before Close is still written.
        if (!busy_) return;  // stopping with nothing left to write
        const std::span<const uint8_t> data = job_;
        Completion done = std::move(done_);
        lock.unlock();
        const int error = WriteAll(fd_, data);
        // Runs on the worker thread with the lock released but busy_ still set. From inside it
        // BeginWrite returns false, and Write, Truncate or WaitIdle would wait for itself forever.
        if (done) done(error);
        lock.lock();
        busy_ = false;
        job_ = {};
        idle_.notify_all();
    }
}

int AsyncFileStream::WriteAll(int fd, std::span<const uint8_t> data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write may be partial: if 6 of 10 bytes go out, the next call starts at byte 6.
        done += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace naval::libKandrel
