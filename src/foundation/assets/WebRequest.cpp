#include "foundation/assets/WebRequest.h"

#include <curl/curl.h>

#include <mutex>

namespace naval {

namespace {
std::mutex g_limitsMutex;
WebRequest::Limits g_limits;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

void WebRequest::SetDefaultLimits(const Limits& limits) {
    std::lock_guard lock(g_limitsMutex);
    g_limits = limits;
}

WebRequest::Limits WebRequest::DefaultLimits() {
    std::lock_guard lock(g_limitsMutex);
    return g_limits;
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    GlobalInit();
    std::unique_ptr<WebRequest> r(new WebRequest(std::move(url)));
    r->worker_ = std::thread(&WebRequest::Run, r.get(), DefaultLimits());
    return r;
}

std::unique_ptr<WebRequest> WebRequest::GetBlocking(std::string url) {
    auto r = Get(std::move(url));
    r->Wait();
    return r;
}

WebRequest::~WebRequest() {
    abort_.store(true);
    if (worker_.joinable()) worker_.join();
}

void WebRequest::Wait() {
    if (worker_.joinable()) worker_.join();
}

std::size_t WebRequest::OnData(char* p, std::size_t size, std::size_t n, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    const std::size_t len = size * n;
    if (r->body_.size() + len > r->maxBytes_) {
        r->tooLarge_ = true;
        return 0;  // aborts the transfer
    }
    r->body_.append(p, len);
    r->received_.store(r->body_.size(), std::memory_order_relaxed);
    return len;
}

int WebRequest::OnProgress(void* self, long long dlTotal, long long, long long, long long) {
    auto* r = static_cast<WebRequest*>(self);
    if (dlTotal > 0) r->expected_.store(static_cast<std::uint64_t>(dlTotal), std::memory_order_relaxed);
    return r->abort_.load() ? 1 : 0;
}

void WebRequest::Run(Limits limits) {
    maxBytes_ = limits.maxBytes;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        error_ = "Cannot fetch " + url_ + ": no transfer handle";
        done_.store(true, std::memory_order_release);
        return;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.stallTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WebRequest::OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &WebRequest::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    if (!limits.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, limits.caFile.c_str());
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code_);
    if (rc != CURLE_OK) {
        const std::string detail = tooLarge_   ? std::string("body larger than the limit")
                                   : errbuf[0] ? std::string(errbuf)
                                               : std::string(curl_easy_strerror(rc));
        error_ = "Cannot fetch " + url_ + ": " + detail;
    } else if (url_.rfind("http", 0) == 0 && (code_ < 200 || code_ >= 300)) {
        error_ = "Cannot fetch " + url_ + ": HTTP status " + std::to_string(code_);
    }
    if (!error_.empty()) body_.clear();
    curl_easy_cleanup(curl);
    done_.store(true, std::memory_order_release);
}

}  // namespace naval
