#pragma once

// The wall-clock time of day as "hh:mm:ss:fff", for log lines only: never
// stored in simulation state.

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace naval {

inline std::string WallClockText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%03d", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(ms));
    return text;
}

}  // namespace naval
