#include "foundation/assets/CurlLibrary.h"

#include <dlfcn.h>

#include "foundation/assets/CurlFunctions.h"

namespace naval {

namespace {
// The runtime name of libcurl's ABI (the one the headers describe).
constexpr const char* kCurlFile = "libcurl.so.4";

template <class F>
bool Take(void* handle, const char* file, const char* name, F& out, std::string& why) {
    out = reinterpret_cast<F>(::dlsym(handle, name));
    if (out != nullptr) return true;
    why = std::string(file) + " has no " + name;
    return false;
}
}  // namespace

std::shared_ptr<const CurlFunctions> LoadCurl(const char* file, std::string& why) {
    // Never closed: a transfer's threads may still be inside it at exit.
    void* handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* detail = ::dlerror();
        why = "cannot load the transfer library " + std::string(file) + (detail ? ": " + std::string(detail) : "");
        return nullptr;
    }
    auto f = std::make_shared<CurlFunctions>();
    if (!Take(handle, file, "curl_global_init", f->globalInit, why) ||
        !Take(handle, file, "curl_easy_init", f->easyInit, why) ||
        !Take(handle, file, "curl_easy_setopt", f->easySetopt, why) ||
        !Take(handle, file, "curl_easy_perform", f->easyPerform, why) ||
        !Take(handle, file, "curl_easy_getinfo", f->easyGetinfo, why) ||
        !Take(handle, file, "curl_easy_cleanup", f->easyCleanup, why) ||
        !Take(handle, file, "curl_easy_strerror", f->easyStrerror, why))
        return nullptr;
    return f;
}

const CurlFunctions* SharedCurl(std::string& why) {
    static std::string failure;
    // A function-local static: loaded and initialised by the first caller, before any
    // transfer thread uses it (curl_global_init is not safe beside running transfers).
    static const std::shared_ptr<const CurlFunctions> shared = [] {
        std::shared_ptr<const CurlFunctions> f = LoadCurl(kCurlFile, failure);
        if (f && f->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            failure = std::string(kCurlFile) + " does not initialise";
            f.reset();
        }
        return f;
    }();
    if (!shared) why = failure;
    return shared.get();
}

}  // namespace naval
