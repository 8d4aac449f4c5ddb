#pragma once

// Headless runs of recorded battles, to their end as fast as the processor
// allows: a battle of the single-player test room through an in-process relay
// of one player, recorded to a replay file, and the playback of a replay file
// from a viewpoint seat at a speed. Both write the state hash of every frame
// (and a trace file when asked), so a playback can be checked against its
// live run. Used by `naval --record` and `naval --replay`, by the tests and
// by the benchmarks.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/tables/WarRoleOwn.h"

namespace naval {

class IBattleInput;

struct BattleRunOptions {
    // For a replay, only when its file does not record the level it was played on.
    int warLevel = 1;
    // Fixed steps at most.
    uint32_t steps = 1800;
    // The built-in resource folder, for an engine of the run's own.
    std::filesystem::path dataDir = "data";
    // Header lines of the trace (written as "# line"), once the room is set up, made for its id.
    std::filesystem::path hashTrace;
    std::function<std::vector<std::string>(uint32_t roomId)> traceHeader;
    // The full state dump of this frame (after it ran).
    int64_t dumpFrame = -1;
    std::filesystem::path stateDump;
    // The state hash of every frame; without it only the last frame's (playback speed runs
    // need no more, and hashing the whole state costs more than the frame).
    bool hashEveryFrame = true;
    // Progress lines to the log every tenth of the run, and the result at the end.
    bool progress = false;
    std::function<void(uint32_t frame)> onFrame;
};

struct BattleRunResult {
    bool started = false;
    // The room id the battle played.
    uint32_t roomId = 0;
    // The war level the battle ran on.
    int warLevel = 0;
    // Logic frames run, their numbers and state hashes.
    uint32_t frames = 0;
    std::vector<uint32_t> frameNumbers;
    std::vector<uint64_t> hashes;
    // A base died and the battle was ended; the camp that lost.
    bool gameOver = false;
    WarRoleOwn defeated = WarRoleOwn::Neutral;
    bool diverged = false;
    uint32_t divergedFrame = 0;
    std::string divergedError;
    // The recording (for RunRecordedBattle).
    std::filesystem::path replayFile;
    // The hash trace or the state dump asked for could not be written whole (said in the log).
    bool filesLost = false;
};

// The single-player test room `roomId` (none: a room id drawn as the client draws it) with this
// device's `input`, recorded into the replay folder (Global::ReplayFilePath).
BattleRunResult RunRecordedBattle(const BattleRunOptions& options, std::optional<uint32_t> roomId,
                                  IBattleInput* input);

struct ReplayRunOptions {
    std::filesystem::path file;
    // The viewpoint seat (folded into the seats like the panel's).
    int32_t seat = 0;
    // Frames fed per fixed step; 0: as fast as possible.
    int32_t speed = 1;
};

// Plays `replay.file` to its last frame (or its game over).
BattleRunResult RunReplay(const BattleRunOptions& options, const ReplayRunOptions& replay);

}  // namespace naval
