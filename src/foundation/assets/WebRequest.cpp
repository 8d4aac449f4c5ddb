/*
 * Runs one libcurl transfer per request on a worker thread and keeps the body in memory or writes
 * it to a file. The factory functions set up the object, then start the worker, whose Run drives
 * the curl callbacks; these store and hash the data, note the announced length and watch for an
 * abort. Results are plain members written by the worker, so a caller must wait for completion
 * before reading them. A failed request sets an error and keeps neither body nor file.
 */
#include "foundation/assets/WebRequest.h"

#include "foundation/assets/CurlFunctions.h"
#include "foundation/assets/Sha256.h"
#include "platform/files/AtomicFile.h"

#include <openssl/evp.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace naval {

namespace {
std::mutex g_limitsMutex;
WebRequest::Limits g_limits;

// ASCII letters compared without case, whatever the locale (URL schemes, header names).
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = text[i];
        // Only the text is folded to lower case, so the prefix must be given in lower case.
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerPrefix[i]) return false;
    }
    return true;
}

bool IsHttps(const std::string& url) { return StartsWithNoCase(url, "https://"); }
}  // namespace

void WebRequest::SetDefaultLimits(const Limits& limits) {
    std::lock_guard lock(g_limitsMutex);
    g_limits = limits;
}

WebRequest::Limits WebRequest::DefaultLimits() {
    std::lock_guard lock(g_limitsMutex);
    // Returns a copy made under the lock, so a later change of the defaults does not touch a
    // request already started.
    return g_limits;
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

std::unique_ptr<WebRequest> WebRequest::Start(std::unique_ptr<WebRequest> r, const Limits& limits) {
    std::string why;
    SharedCurl(why);  // loaded and initialised here, before the worker runs; a failure shows in Run
    // The worker holds a raw pointer to the request. Moving the unique_ptr leaves the object where
    // it is, and the destructor joins the thread before the object goes away.
    r->worker_ = std::thread(&WebRequest::Run, r.get(), limits);
    return r;
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return Get(std::move(url), DefaultLimits());
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, const Limits& limits) {
    return Start(std::unique_ptr<WebRequest>(new WebRequest(std::move(url))), limits);
}

std::unique_ptr<WebRequest> WebRequest::Download(std::string url, std::string file, const Limits& limits) {
    std::unique_ptr<WebRequest> r(new WebRequest(std::move(url)));
    // Must be set before the worker starts, because Run decides by it between file and memory.
    r->file_ = std::move(file);
    return Start(std::move(r), limits);
}

std::unique_ptr<WebRequest> WebRequest::GetBlocking(std::string url) {
    auto r = Get(std::move(url));
    r->Wait();
    return r;
}

WebRequest::~WebRequest() {
    // OnProgress sees the flag and makes curl stop, so the join need not wait for the rest of the
    // transfer.
    abort_.store(true);
    if (worker_.joinable()) worker_.join();
}

void WebRequest::Wait() {
    if (worker_.joinable()) worker_.join();
}

// Takes a chunk whole or not at all. With a limit of 100 and 90 bytes received, a chunk of 20
// would make 110 and is refused, and the count stays at 90. The limit is checked here as well
// because a server may announce no length.
bool WebRequest::Store(const char* p, std::size_t len) {
    const std::uint64_t total = received_.load(std::memory_order_relaxed) + len;
    if (total > maxBytes_) {
        tooLarge_ = true;
        return false;
    }
    if (out_ != nullptr) {
        if (std::fwrite(p, 1, len, out_) != len) {
            writeFailed_ = true;
            // Saved at once, since later library calls may change errno before the message is
            // built.
            writeErrno_ = errno;
            return false;
        }
    } else {
        body_.append(p, len);
    }
    // Hashed only after the chunk was stored, so the digest covers the bytes kept, in order.
    EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(hash_), p, len);
    received_.store(total, std::memory_order_relaxed);
    return true;
}

std::size_t WebRequest::OnData(char* p, std::size_t size, std::size_t n, void* self) {
    const std::size_t len = size * n;
    return static_cast<WebRequest*>(self)->Store(p, len) ? len : 0;  // 0 aborts the transfer
}

std::size_t WebRequest::OnHeader(char* p, std::size_t size, std::size_t n, void* self) {
    const std::size_t len = size * n;
    constexpr std::string_view kName = "content-length:";
    if (len > kName.size() && StartsWithNoCase(std::string_view(p, len), kName)) {
        // Copied because curl's header data has no terminating null, which strtoll needs.
        // "Content-Length: 42" gives 42; the leading space is skipped and the line end stops the
        // number.
        std::string value(p + kName.size(), len - kName.size());
        static_cast<WebRequest*>(self)->announced_ = std::strtoll(value.c_str(), nullptr, 10);
    }
    return len;
}

int WebRequest::OnProgress(void* self, long long dlTotal, long long, long long, long long) {
    auto* r = static_cast<WebRequest*>(self);
    // curl passes 0 while the size is unknown; the last known value is then kept.
    if (dlTotal > 0) r->expected_.store(static_cast<std::uint64_t>(dlTotal), std::memory_order_relaxed);
    return r->abort_.load() ? 1 : 0;
}

std::string WebRequest::WriteFailure() const {
    return "cannot write " + file_ + (writeErrno_ != 0 ? ": " + std::string(std::strerror(writeErrno_)) : "");
}

void WebRequest::Run(Limits limits) {
    maxBytes_ = limits.maxBytes;
    // Called last on each way out, so whoever sees done_ through an acquiring load also sees the
    // results written before it.
    auto finish = [this] { done_.store(true, std::memory_order_release); };
    std::string missing;
    // Start has already made the first call, so this one gets the shared table or the stored
    // reason for the failure.
    const CurlFunctions* const api = SharedCurl(missing);
    if (api == nullptr) {
        error_ = "Cannot fetch " + url_ + ": " + missing;
        return finish();
    }
    CURL* curl = api->easyInit();
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    if (curl == nullptr || md == nullptr || EVP_DigestInit_ex(md, EVP_sha256(), nullptr) != 1) {
        error_ = "Cannot fetch " + url_ + ": no transfer handle";
        if (curl) api->easyCleanup(curl);
        EVP_MD_CTX_free(md);
        return finish();
    }
    hash_ = md;
    if (!file_.empty()) {
        // Created new: a file or a planted link in its place is refused, never written through.
        std::string why;
        const int fd = AtomicFile::CreateNew(file_, why);
        // On success the FILE owns the descriptor, and fclose closes both.
        out_ = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
        // Here the file was created by this request, so it is removed again. When CreateNew itself
        // failed, whatever stands at the path is left alone.
        if (fd >= 0 && out_ == nullptr) {
            why = file_ + ": " + std::strerror(errno);
            ::close(fd);
            std::error_code ec;
            std::filesystem::remove(file_, ec);
        }
        if (out_ == nullptr) {
            error_ = "Cannot fetch " + url_ + ": cannot write " + why;
            api->easyCleanup(curl);
            EVP_MD_CTX_free(md);
            hash_ = nullptr;
            return finish();
        }
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    api->easySetopt(curl, CURLOPT_URL, url_.c_str());
    api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Following a redirect from https to http would hand the transfer to anyone on the path.
    api->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(url_) ? "https" : "http,https");
    api->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals, which act on the whole process, for timeouts on this worker
    // thread.
    api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
    // These two work as a pair: a transfer that stays below the minimum speed for the stall time
    // is ended. The total timeout applies however fast the data comes.
    api->easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.minBytesPerSecond);
    api->easySetopt(curl, CURLOPT_LOW_SPEED_TIME, limits.stallTimeoutSeconds);
    api->easySetopt(curl, CURLOPT_TIMEOUT, limits.totalTimeoutSeconds);
    // An announced Content-Length above the cap is refused before any of the body is read.
    api->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    api->easySetopt(curl, CURLOPT_WRITEFUNCTION, &WebRequest::OnData);
    api->easySetopt(curl, CURLOPT_WRITEDATA, this);
    api->easySetopt(curl, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    api->easySetopt(curl, CURLOPT_HEADERDATA, this);
    // Progress reports are off by default in curl; without this line OnProgress is not called and
    // an abort goes unnoticed.
    api->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    api->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &WebRequest::OnProgress);
    api->easySetopt(curl, CURLOPT_XFERINFODATA, this);
    api->easySetopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    if (!limits.caFile.empty()) api->easySetopt(curl, CURLOPT_CAINFO, limits.caFile.c_str());
    const auto started = std::chrono::steady_clock::now();
    const CURLcode rc = api->easyPerform(curl);
    api->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &code_);
    // fclose writes out what is still buffered, so a full disk may show only here. An earlier
    // write failure keeps its own errno.
    if (out_ != nullptr && std::fclose(out_) != 0 && !writeFailed_) {
        writeFailed_ = true;
        writeErrno_ = errno;
    }
    out_ = nullptr;
    if (rc == CURLE_OPERATION_TIMEDOUT) timedOut_ = true;
    if (rc != CURLE_OK) {
        std::string detail;
        // The order matters: a refusal by Store reaches curl as the same write error whether the
        // limit or the disk caused it, so the flags are asked before curl's own text is used.
        if (rc == CURLE_FILESIZE_EXCEEDED) {
            detail = "announced length of " + std::to_string(announced_) +
                     " bytes is larger than the limit of " + std::to_string(limits.maxBytes) +
                     "; refused before reading the body";
        } else if (tooLarge_) {
            detail = "body larger than the limit of " + std::to_string(limits.maxBytes) + " bytes";
        } else if (writeFailed_) {
            detail = WriteFailure();
        } else if (timedOut_ && std::chrono::steady_clock::now() - started + std::chrono::milliseconds(250) >=
                                    std::chrono::seconds(limits.totalTimeoutSeconds)) {
            detail = "no complete answer within the deadline of " +
                     std::to_string(limits.totalTimeoutSeconds) + " s (" + std::to_string(received_.load()) +
                     " bytes received); gave up";
        } else {
            detail = errbuf[0] ? std::string(errbuf) : std::string(api->easyStrerror(rc));
        }
        error_ = "Cannot fetch " + url_ + ": " + detail;
    } else if (url_.rfind("http", 0) == 0 && (code_ < 200 || code_ >= 300)) {
        error_ = "Cannot fetch " + url_ + ": HTTP status " + std::to_string(code_);
    } else if (writeFailed_) {
        error_ = "Cannot fetch " + url_ + ": " + WriteFailure();
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // Only a complete, successful transfer gets a digest.
    if (error_.empty() && EVP_DigestFinal_ex(md, digest, &len) == 1) sha256_ = DigestHex(digest, len);
    EVP_MD_CTX_free(md);
    hash_ = nullptr;
    // Partial data is dropped, so a caller cannot take it for a full download, and the path is
    // free for another try with CreateNew.
    if (!error_.empty()) {
        body_.clear();
        body_.shrink_to_fit();
        if (!file_.empty()) {
            std::error_code ec;
            std::filesystem::remove(file_, ec);
        }
    }
    api->easyCleanup(curl);
    finish();
}

}  // namespace naval
