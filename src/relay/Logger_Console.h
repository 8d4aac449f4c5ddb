#pragma once

#include <mutex>
#include <string>

#include "relay/Logger.h"

namespace naval::libKandrel {

// The log sink used when the game gives none: every line unchanged on standard output.
class Logger_Console final : public Logger {
  public:
    void Shutdown() override {}
    void LogDebug(const std::string& log) override { Write(log); }
    void LogInfo(const std::string& log) override { Write(log); }
    void LogError(const std::string& log) override { Write(log); }

  private:
    // Lines from several threads must come out whole.
    void Write(const std::string& log);
    std::mutex mutex_;
};

}  // namespace naval::libKandrel
