#pragma once

#include <string>

#include "relay/Clock.h"
#include "relay/Logger.h"

namespace naval::libKandrel {

// Stamps every line with the local time and a five-character level word and passes it on.
// It keeps no state besides the wrapped logger, so it is as thread-safe as that logger.
class LoggerWrap final : public Logger {
  public:
    LoggerWrap(Logger& logger, const Clock& clock) : m_Logger(&logger), clock_(&clock) {}

    // "yyyy-MM-dd HH:mm:ss.fff " in local time, the level word, a blank, the line.
    std::string FormatLogString(const std::string& level, const std::string& log) const;
    // The local time stamp of a clock reading, without the trailing blank.
    static std::string FormatTicks(int64_t ticks);

    void Shutdown() override { m_Logger->Shutdown(); }
    void LogDebug(const std::string& log) override { m_Logger->LogDebug(FormatLogString("DEBUG", log)); }
    void LogInfo(const std::string& log) override { m_Logger->LogInfo(FormatLogString("INFO ", log)); }
    void LogError(const std::string& log) override { m_Logger->LogError(FormatLogString("ERROR", log)); }

  private:
    Logger* m_Logger;
    const Clock* clock_;
};

}  // namespace naval::libKandrel
