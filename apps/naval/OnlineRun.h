#pragma once

// A scripted online run of the client: after the login it queues for a quick match, plays the
// battle the match push starts through the relay (its own hero sailing the wander pattern), writes
// the battle's hash trace, and after the battle is back in the harbour and quits. Every line it
// logs starts with "naval: online".

#include <cstdint>
#include <memory>
#include <string>

namespace naval {

class Engine;
class ScriptedInput;
class SceneObjSprite;
class HashTraceWriter;

struct OnlineRunOptions {
    bool queue = false;
    // Logic frames after which the battle ends (0: when the battle itself ends).
    uint32_t battleFrames = 0;
    std::string hashTrace;
    bool wander = false;
    bool quitAfterBattle = true;
    // The scripted player also uses the HUD: from logic frame 150 it buys an item through the store
    // window and sends a team command from the score window.
    bool hudActs = false;
    // The full state dump of this logic frame (after it ran) to `stateDump`.
    int64_t dumpFrame = -1;
    std::string stateDump;
};

class OnlineRun {
  public:
    explicit OnlineRun(OnlineRunOptions options);
    ~OnlineRun();
    OnlineRun(const OnlineRun&) = delete;
    OnlineRun& operator=(const OnlineRun&) = delete;

    // After every rendered frame.
    void AfterFrame(Engine& engine);
    // 0 when no battle ran or it went well; 1 when it failed or diverged.
    int ExitCode() const { return failed_ ? 1 : 0; }

  private:
    void Observe(SceneObjSprite* scene);
    void OnFrame(uint32_t frame);
    void EndBattle(const std::string& result);
    void BackToHarbour();
    // A battle that ended goes through its result window; the scripted player touches it once
    // the touch tip shows, or goes back by itself when no window comes.
    void AwaitResult(int64_t frame);
    // One step of the HUD script per rendered frame: open the store, buy, close, send a command.
    void HudActs();
    // Every record applied in this logic frame, one log line each, so runs can compare them.
    void LogRecords(uint32_t frame);

    OnlineRunOptions options_;
    std::unique_ptr<ScriptedInput> wander_;
    std::unique_ptr<HashTraceWriter> trace_;
    SceneObjSprite* observed_ = nullptr;
    int64_t harbourFrame_ = -1;  // first rendered frame with a role in the harbour
    bool queued_ = false;
    bool inBattle_ = false;
    bool ended_ = false;
    bool failed_ = false;
    int64_t quitAtFrame_ = -1;
    int hudStep_ = 0;
    int64_t resultSince_ = -1;  // rendered frame the battle ended on, while its result is awaited
    uint32_t frames_ = 0;
    uint64_t lastHash_ = 0;
    // The latest of (wall time a frame ran − its number × frame period), in CLOCK_REALTIME
    // nanoseconds: the relay's frame 0 plus the worst delay of any frame behind its schedule.
    int64_t scheduleNs_ = INT64_MIN;
};

}  // namespace naval
