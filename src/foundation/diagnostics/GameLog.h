#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/diagnostics/ILogOutput.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"

namespace naval {

// Captures every log message, from the main thread and any other, once each,
// and hands it to its outputs (by default one FileLogOutput).
class GameLog final : public Component {
  public:
    GameLog();
    ~GameLog() override;

    // Logs the text at error level when the condition is false.
    static void Assert(bool condition, const std::string& text);

    void LogCallback(const std::string& message, const std::string& stackTrace, LogType type);
    void LogMultiThreadCallback(const std::string& message, const std::string& stackTrace, LogType type);
    void Output(const std::string& message, const std::string& stackTrace, LogType type);

    // The file output made at start, null before.
    const class FileLogOutput* fileOutput() const;

    static LogLevel LevelOf(LogType type);

    // The set-up that Start runs, callable earlier so that the log file is open
    // from the first line of a program; runs once.
    void Begin();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    // Shared with the engine's log callbacks, which may still run on another
    // thread while the component goes; they keep it alive until they are done.
    struct State {
        std::mutex lock;
        std::map<LogType, LogLevel> logTypeLevelDict;
        std::vector<std::unique_ptr<ILogOutput>> logOutputList;
        std::thread::id mainThreadID;
        bool started = false;
    };
    static void Output(State& s, const std::string& message, const std::string& stackTrace, LogType type);
    void TearDown();

    std::shared_ptr<State> state_;
    Debug::CallbackId mainCb_ = 0;
    Debug::CallbackId anyCb_ = 0;
};

}  // namespace naval
