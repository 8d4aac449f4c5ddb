#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace naval {

// One HTTP(S) or file:// GET, run by libcurl on a worker thread so that frames
// go on while it transfers. Success means a transfer without error and, for
// HTTP, a 2xx status; the body is then in text(), or in the file given to
// Download. Every transfer is bounded: a connect time-out, a stall rule, an
// overall deadline and a size cap that refuses an announced length before the
// body is read. A redirect never leaves https. The destructor aborts a transfer
// under way and joins the thread.
class WebRequest {
  public:
    struct Limits {
        long connectTimeoutSeconds = 10;
        long stallTimeoutSeconds = 20;  // abort when under minBytesPerSecond this long
        long minBytesPerSecond = 1;
        long totalTimeoutSeconds = 300;  // the whole transfer, however steadily it trickles
        std::uint64_t maxBytes = 512ull << 20;
        std::string caFile;  // extra trusted certificates (PEM); empty: the system's
    };
    static void SetDefaultLimits(const Limits& limits);
    static Limits DefaultLimits();

    static std::unique_ptr<WebRequest> Get(std::string url);
    static std::unique_ptr<WebRequest> Get(std::string url, const Limits& limits);
    // The body goes to `file` instead of memory. The file is created new: when anything is
    // there already (a file, a planted link) the request fails without following it. On
    // failure the file is removed; a write that fails (a full disk, a size limit) says why.
    static std::unique_ptr<WebRequest> Download(std::string url, std::string file, const Limits& limits);
    // Blocks until the transfer ends (for synchronous reads of packaged files).
    static std::unique_ptr<WebRequest> GetBlocking(std::string url);
    ~WebRequest();

    const std::string& url() const { return url_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    void Wait();
    // Valid once done: empty on success, else a message naming the address.
    const std::string& error() const { return error_; }
    long responseCode() const { return code_; }
    // The transfer ran into its stall rule or its deadline.
    bool timedOut() const { return timedOut_; }
    const std::string& text() const { return body_; }
    // Lower-case hex SHA-256 of the body received, valid once done without error.
    const std::string& sha256() const { return sha256_; }
    std::string TakeText() { return std::move(body_); }
    std::uint64_t downloadedBytes() const { return received_.load(std::memory_order_relaxed); }
    std::uint64_t expectedBytes() const { return expected_.load(std::memory_order_relaxed); }

  private:
    explicit WebRequest(std::string url);
    static std::unique_ptr<WebRequest> Start(std::unique_ptr<WebRequest> r, const Limits& limits);
    void Run(Limits limits);
    bool Store(const char* p, std::size_t len);
    std::string WriteFailure() const;
    static std::size_t OnData(char* p, std::size_t size, std::size_t n, void* self);
    static std::size_t OnHeader(char* p, std::size_t size, std::size_t n, void* self);
    static int OnProgress(void* self, long long dlTotal, long long dlNow, long long, long long);

    std::string url_;
    std::string body_;
    std::string file_;  // empty: the body stays in memory
    std::string error_;
    std::string sha256_;
    void* hash_ = nullptr;  // the running digest (EVP_MD_CTX)
    std::FILE* out_ = nullptr;
    bool writeFailed_ = false;
    int writeErrno_ = 0;
    bool timedOut_ = false;
    long long announced_ = -1;  // Content-Length of the last answer header, -1 without one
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
