#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace naval {

// The engine's message kinds.
enum class LogType { Log, Warning, Assert, Error, Exception };

// The engine's log. Main-thread callbacks see only messages reported on the
// main thread (the thread that called SetMainThread, by default the first one
// to log); any-thread callbacks see every message, on the reporting thread.
class Debug {
  public:
    using Callback = std::function<void(const std::string& message, const std::string& stackTrace, LogType)>;
    using CallbackId = std::uint64_t;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogAssertion(std::string_view message);
    static void LogException(std::string_view message);
    static void Write(LogType type, std::string_view message);

    static CallbackId AddLogCallback(Callback cb);
    static CallbackId AddThreadedLogCallback(Callback cb);
    static void RemoveCallback(CallbackId id);

    // Marks the calling thread as the main thread.
    static void SetMainThread();
    static bool IsMainThread();

    // Echo of every message to stderr (on by default; tests may turn it off).
    static void SetConsoleEcho(bool on);
};

}  // namespace naval
