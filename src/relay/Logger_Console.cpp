/*
 * Writes text, newline and flush under one lock, so lines from several threads never mix.
 */
#include "relay/Logger_Console.h"

#include <cstdio>

namespace naval::libKandrel {

void Logger_Console::Write(const std::string& log) {
    std::lock_guard lock(mutex_);
    std::fwrite(log.data(), 1, log.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace naval::libKandrel
