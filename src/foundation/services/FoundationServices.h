#pragma once

#include <filesystem>
#include <memory>

namespace naval {

class Engine;
class GameLog;
namespace analytics {
class RecordingAnalytics;
}

struct FoundationOptions {
    // No sound device: the null backend keeps the sound state.
    bool headless = false;
};

// The foundation services a program starts once, after making its engine (with
// the writable data folder) and before its first frame: the log file (every
// thread's lines, from this call on), the analytics file beside it, the
// settings-driven constants and the sound output. Stopping (or destroying the
// object) ends the analytics service and closes the log with nothing lost.
class FoundationServices {
  public:
    ~FoundationServices();
    FoundationServices(const FoundationServices&) = delete;
    FoundationServices& operator=(const FoundationServices&) = delete;

    void Stop();

    // "<data>/Log/Log_yyyy-MM-dd_HH-mm-ss.txt"; empty when it could not be opened.
    const std::filesystem::path& logFile() const { return logFile_; }
    // "<data>/Log/analytics.jsonl", appended to across starts.
    const std::filesystem::path& analyticsFile() const { return analyticsFile_; }
    bool soundDevice() const { return soundDevice_; }

  private:
    friend std::unique_ptr<FoundationServices> StartFoundationServices(Engine& engine,
                                                                       const FoundationOptions& options);
    FoundationServices() = default;

    GameLog* gameLog_ = nullptr;
    std::unique_ptr<analytics::RecordingAnalytics> analytics_;
    std::filesystem::path logFile_;
    std::filesystem::path analyticsFile_;
    bool soundDevice_ = false;
    bool stopped_ = false;
};

std::unique_ptr<FoundationServices> StartFoundationServices(Engine& engine,
                                                            const FoundationOptions& options = {});

}  // namespace naval
