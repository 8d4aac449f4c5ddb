#pragma once

#include <memory>
#include <string>

namespace naval {

// The libcurl functions a transfer calls, taken from the runtime library when
// the first transfer starts rather than linked: a client that fetches nothing
// (no asset server set) never maps it and the score of libraries it pulls in.
struct CurlFunctions;

// The runtime libcurl every transfer uses (loaded and initialised once);
// null with `why` saying what is missing when it cannot be loaded.
const CurlFunctions* SharedCurl(std::string& why);

// Loads the library `file` and takes every function from it; null with `why`
// naming the file and the missing piece. For the shared one and for tests.
std::shared_ptr<const CurlFunctions> LoadCurl(const char* file, std::string& why);

}  // namespace naval
