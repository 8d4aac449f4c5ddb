#pragma once

// The replay player: loads a replay file, fills the room model from its
// header (which seeds the battle random with the recorded room id), switches
// the work mode to Replay and then feeds the lockstep driver the recorded
// frames, ReplaySpeed of them per fixed step. It outlives the change from the
// lobby to the battle scene: one lives as long as its owner (the app, or a
// headless run) keeps it, and the first one made is Instance().
//
// The panel that asks for a file, a seat and a war level is drawn by the HUD;
// this class holds what it edits and does what its buttons do.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "battle/common/HandleClass.h"
#include "battle/loop/replay/ReplayFile.h"

namespace naval {

class IRoomInformation;

class ReadMode {
  public:
    static constexpr int kMinSpeed = 1;
    static constexpr int kMaxSpeed = 10;
    // The most frames one fixed step simulates (the catch-up table's last row): playing "as
    // fast as possible" feeds that many.
    static constexpr int kMaxFeed = 32;

    static ReadMode* Instance() { return instance_; }

    ReadMode();
    ~ReadMode();
    ReadMode(const ReadMode&) = delete;
    ReadMode& operator=(const ReadMode&) = delete;

    void ToggleGUI() { showGUI = !showGUI; }
    // False (the fault logged, ReadOK clear) when the file is no replay.
    bool LoadPlayerReplayFile(const std::filesystem::path& path);
    // The loaded header into the room model, the viewpoint seat, the battle random seeded.
    void SetRoomInformation(IRoomInformation& room, int32_t index);
    // seat = |index| mod the number of players; team 1 from seat (players + 1) / 2 on.
    void SetCurrentPlayerIndex(IRoomInformation& room, int32_t index);
    // The viewpoint `num` seats on, clamped to the first and last seat.
    void SetNextPlayer(IRoomInformation& room, int32_t num);
    void AddReplaySpeed(int32_t num);
    // Frames fed per fixed step, 1 to kMaxFeed (beyond the panel's 10 for headless runs).
    void SetFeedRate(int32_t frames);
    // The next recorded frame under `frameIndex`; nothing once every frame was fed.
    void AddReplayData(std::map<uint32_t, Frame>& frames, uint32_t frameIndex);
    // Back to idle and the work mode to NetWork (at the end of a replayed battle).
    void Reset();

    // The panel's "读取": loads ReplayFilePath + fileName + ".bin" (a plain name only), fills the
    // room with the typed seat, switches to Replay and asks `loadLevel` for the war level the file
    // records (for an older file that does not, the level typed).
    // False when nothing starts.
    bool StartReplay(IRoomInformation& room, const std::function<void(int32_t level)>& loadLevel);
    // The battle scene of a war level: 1 "GameScene", 2 "GameScene2", 3 "GameScene3" from the
    // harbour ("MainIslands"), else "GameScene3_T"; none for any other level.
    static std::string SceneOfLevel(int32_t level, const std::string& activeScene);
    // The panel's "Clear".
    void ClearFields();
    // The level field: "1", "2" or "3" choose that war level (SeleWarLeveID); other texts leave it.
    void SetSceneName(const std::string& text);

    const ReplayRecording& Recording() const { return recording_; }

    std::string fileName;
    std::string inputIndex = "0";
    bool ReadOK = false;
    bool IsGameStart = false;
    uint32_t StepIndex = 0;
    int32_t ReplaySpeed = 1;
    int32_t playerIndex = 0;
    bool showGUI = false;
    std::string SceneName = "3";

  private:
    void PublishSpeed() const;

    static inline ReadMode* instance_ = nullptr;
    ReplayRecording recording_;
};

}  // namespace naval
