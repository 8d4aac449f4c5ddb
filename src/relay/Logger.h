#pragma once

#include <string>

namespace naval::libKandrel {

// Log sink of the relay client. It is called from the game thread and from the client's own
// threads at once, so an implementation must be thread-safe and write each line whole.
class Logger {
  public:
    virtual ~Logger() = default;
    virtual void Shutdown() = 0;
    virtual void LogDebug(const std::string& log) = 0;
    virtual void LogInfo(const std::string& log) = 0;
    virtual void LogError(const std::string& log) = 0;
};

}  // namespace naval::libKandrel
