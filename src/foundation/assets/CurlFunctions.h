/*
 * A table of libcurl entry points as typed pointers; LoadCurl fills every one from the runtime
 * library or hands out no table.
 */
#pragma once

#include <curl/curl.h>

#include "foundation/assets/CurlLibrary.h"

namespace naval {

struct CurlFunctions {
    CURLcode (*globalInit)(long flags);
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL* curl, CURLoption option, ...);
    CURLcode (*easyPerform)(CURL* curl);
    CURLcode (*easyGetinfo)(CURL* curl, CURLINFO info, ...);
    void (*easyCleanup)(CURL* curl);
    const char* (*easyStrerror)(CURLcode code);
};

}  // namespace naval
