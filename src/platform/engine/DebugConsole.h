#pragma once

// The console side of the engine's log (Debug): which messages are echoed to
// stderr. The callbacks, and so the log file, see every message whatever the
// console shows.
//     DebugConsole::SetLevel(LogType::Warning);      // warnings and errors only
//     DebugConsole::Report("replay: frame 300 of 900");  // shown all the same

#include <string_view>

#include "platform/engine/Debug.h"

namespace naval {

class DebugConsole {
  public:
    // An informational line that is the program's own output (progress, a
    // run's result): echoed whatever the level.
    static void Report(std::string_view message);
    // The least kind echoed (default: every kind).
    static void SetLevel(LogType least);
};

}  // namespace naval
