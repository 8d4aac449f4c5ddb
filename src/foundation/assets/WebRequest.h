#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace naval {

// One HTTP(S) or file:// GET, run by libcurl on a worker thread so that frames
// go on while it transfers. Success means a transfer without error and, for
// HTTP, a 2xx status; the body is then in text(). The destructor aborts a
// transfer under way and joins the thread.
class WebRequest {
  public:
    struct Limits {
        long connectTimeoutSeconds = 10;
        long stallTimeoutSeconds = 20;  // abort when under 1 byte/s this long
        std::uint64_t maxBytes = 512ull << 20;
        std::string caFile;  // extra trusted certificates (PEM); empty: the system's
    };
    static void SetDefaultLimits(const Limits& limits);
    static Limits DefaultLimits();

    static std::unique_ptr<WebRequest> Get(std::string url);
    // Blocks until the transfer ends (for synchronous reads of packaged files).
    static std::unique_ptr<WebRequest> GetBlocking(std::string url);
    ~WebRequest();

    const std::string& url() const { return url_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    void Wait();
    // Valid once done: empty on success, else a message naming the address.
    const std::string& error() const { return error_; }
    long responseCode() const { return code_; }
    const std::string& text() const { return body_; }
    std::string TakeText() { return std::move(body_); }
    std::uint64_t downloadedBytes() const { return received_.load(std::memory_order_relaxed); }
    std::uint64_t expectedBytes() const { return expected_.load(std::memory_order_relaxed); }

  private:
    explicit WebRequest(std::string url);
    void Run(Limits limits);
    static std::size_t OnData(char* p, std::size_t size, std::size_t n, void* self);
    static int OnProgress(void* self, long long dlTotal, long long dlNow, long long, long long);

    std::string url_;
    std::string body_;
    std::string error_;
    long code_ = 0;
    std::uint64_t maxBytes_ = 0;
    bool tooLarge_ = false;
    std::atomic<std::uint64_t> received_{0};
    std::atomic<std::uint64_t> expected_{0};
    std::atomic<bool> abort_{false};
    std::atomic<bool> done_{false};
    std::thread worker_;
};

}  // namespace naval
