#pragma once

// What every fuzz target shares: a broken invariant aborts (the fuzzer's
// crash), and the engine log stays off the console so the run stays fast.

#include <cstdlib>

#include "platform/engine/Debug.h"

namespace naval::fuzz {

inline void Check(bool ok) {
    if (!ok) std::abort();
}

// Once per process, on the first input.
inline void QuietConsole() {
    static const bool quiet = [] {
        Debug::SetConsoleEcho(false);
        return true;
    }();
    (void)quiet;
}

}  // namespace naval::fuzz
