#pragma once

// For tests: a soft file-size limit (RLIMIT_FSIZE) for this process while alive, with SIGXFSZ
// ignored as the client ignores it, so a write past the limit fails with EFBIG instead of
// ending the process. Restores both on destruction.

#include <sys/resource.h>

#include <csignal>

namespace naval::testing {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ok_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0;
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit low = saved_;
        low.rlim_cur = bytes;
        ok_ = ok_ && ::setrlimit(RLIMIT_FSIZE, &low) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

  private:
    struct rlimit saved_ {};
    void (*signal_)(int) = SIG_DFL;
    bool ok_ = false;
};

}  // namespace naval::testing
