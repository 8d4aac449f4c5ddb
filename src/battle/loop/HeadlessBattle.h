#pragma once

// A battle run to its end as fast as the processor allows, without a window:
// the battle scene with its drivers on the current engine (or an engine of its
// own on the resource folder), N fixed steps of one logic frame each, the
// state hash of every frame, an optional hash trace file and an optional full
// state dump of one frame. Used by `naval --headless --local-battle`, by the
// tests and by the benchmarks.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/common/BattleCensus.h"
#include "foundation/tables/WarRoleOwn.h"

namespace naval {

class IBattleInput;

struct HeadlessBattleOptions {
    int warLevel = 1;
    // Fixed steps at most; the run ends earlier at the battle's game over.
    uint32_t frames = 300;
    // The built-in resource folder, for an engine of the run's own.
    std::filesystem::path dataDir = "data";
    // Room id of the local room: the seed of the battle; none: the room set-up draws one.
    std::optional<uint32_t> roomId = 103;
    // This device's input; none: no own input.
    IBattleInput* input = nullptr;
    // Someone plays the own seat without `input`: controls that the start installs (a window's).
    // A local battle whose own seat nobody plays gives it to a robot.
    bool ownSeatPlayed = false;
    // One "frame hash" line per frame; header lines (written as "# line") first, once the room
    // is set up, made for the room id the battle plays.
    std::filesystem::path hashTrace;
    std::function<std::vector<std::string>(uint32_t roomId)> traceHeader;
    // The full state dump of this frame (after it ran).
    int64_t dumpFrame = -1;
    std::filesystem::path stateDump;
    // The state hash of every frame; without it only the last frame's (a run without a trace
    // file needs no more, and hashing the whole state costs more than the frame itself).
    bool hashEveryFrame = true;
    // Progress lines to the log every tenth of the run, and the result at the end.
    bool progress = false;
    // The census also scans every role's attributes against their maximum after each frame
    // (the other counts are always kept).
    bool census = false;
    // Called at battle start, before the first frame (tests install slots and roles here).
    std::function<void()> onStart;
    // Adds objects to the battle scene as it is built, before its drivers (a window's HUD,
    // which is up before the first roles are made).
    std::function<void()> sceneContent;
    // Called after every frame with its number.
    std::function<void(uint32_t frame)> onFrame;
    // Recorded as a replay file of the replay folder, through the replay hooks installed (a
    // window's battle against robots).
    bool record = false;
    // Asked after every step: the run ends once it holds (a playback at its recording's end).
    std::function<bool()> done;
    // The rendered frame after each step: its frame time (0 headless; a window's view
    // animates on it), and a call after it (the window draws there).
    float frameSeconds = 0.0f;
    std::function<void()> onRendered;
    // Logic frames per rendered frame (a window's time scale): the steps between two rendered
    // frames follow one another, and the rendered frame after them is as long as they all.
    uint32_t stepsPerFrame = 1;
    // In a window, once the battle ended: the steps stop and frames go on being drawn (the
    // result window over the last frame) while this holds.
    std::function<bool()> afterEnd;
};

struct HeadlessBattleResult {
    bool started = false;
    // The room id the battle played (given or drawn).
    uint32_t roomId = 0;
    uint32_t frames = 0;
    // Frame numbers and hashes, in order (local frames count from 1); without hashEveryFrame
    // the one hash is the last frame's.
    std::vector<uint32_t> frameNumbers;
    std::vector<uint64_t> hashes;
    // A base fell and the battle ended; the camp that lost.
    bool gameOver = false;
    WarRoleOwn defeated = WarRoleOwn::Neutral;
    bool diverged = false;
    uint32_t divergedFrame = 0;
    std::string divergedError;
    // What the battle's systems did, as the battle ended.
    std::optional<BattleCensus> census;
    // The hash trace or the state dump asked for could not be written whole (said in the log).
    bool filesLost = false;
};

HeadlessBattleResult RunHeadlessBattle(const HeadlessBattleOptions& options);

}  // namespace naval
