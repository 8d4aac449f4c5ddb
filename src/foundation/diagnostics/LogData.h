#pragma once

#include <string>

namespace naval {

enum class LogLevel { LOG = 0, WARNING = 1, ASSERT = 2, ERROR = 3, MAX = 4 };

// One captured log message.
struct LogData {
    std::string Log;
    std::string Track;
    LogLevel Level = LogLevel::LOG;
};

}  // namespace naval
