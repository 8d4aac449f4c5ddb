#pragma once

// A replay held open for a viewer: its battle stands at a frame, steps on frame
// by frame and seeks. The battle has no copy of its state to go back to, so a
// seek backwards plays the battle again from its start, headless and as fast as
// the processor allows, to the frame sought; a seek forwards steps on. Frames
// are fed to the lockstep driver no further than the frame sought, so a seek
// stops exactly there, and the state after a seek to frame N is the state the
// live battle had after its N-th frame. Playback stops at the last recorded
// frame (the game over that may follow it is not played: the viewer keeps the
// battle to seek in). A cut file plays as far as it is whole, with the reason
// in Message(). A recording of a battle stepped without a relay (a local battle)
// plays as the headless playback plays it: on the local step, one frame a step.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/common/RoomInformation.h"
#include "battle/loop/replay/LocalReplayInput.h"
#include "battle/loop/replay/ReplayFile.h"
#include "foundation/tables/WarRoleOwn.h"

namespace naval {

class Engine;
class ReadMode;
class IRoomInformation;

struct ReplaySessionOptions {
    std::filesystem::path file;
    // The viewpoint seat, folded into the seats as the headless playback folds it.
    int32_t seat = 0;
    // Only for a file that does not record the war level it was played on.
    int warLevel = 1;
    // The built-in resource folder, for an engine of the session's own.
    std::filesystem::path dataDir = "data";
    // At every start of the battle (the first and every seek backwards): objects added to the
    // battle scene as it is built, and a call once it started.
    std::function<void()> sceneContent;
    std::function<void()> onStart;
    // A seek that would feed many frames to the shown battle plays the battle again headless
    // (without the scene content and the start call) to the frame sought, and only then adds
    // them to the running battle and calls `onShown`, which builds what they show from the
    // battle's state at that frame. A short seek forwards steps on with them.
    bool standAside = false;
    std::function<void()> onShown;
    // After every frame, with the frames run since the start (1 for the first).
    std::function<void(uint32_t frames)> onFrame;
    // A rendered frame (of no time) once a run of steps ends, so that objects destroyed in them go;
    // a window that draws a frame after every step leaves it to that frame.
    bool tickAfterSteps = true;
};

// What the seek bar marks: a hero sunk, a base fallen.
struct ReplayMark {
    enum class Kind { HeroSunk, BaseFell };
    Kind kind = Kind::HeroSunk;
    // The frames run when it happened (the mark's frame).
    uint32_t frame = 0;
    // The camp of the ship sunk or the base fallen.
    WarRoleOwn camp = WarRoleOwn::Neutral;
    // The sunk hero's seat (its player's rank in the room), -1 for a base.
    int32_t seat = -1;
};

class ReplaySession {
  public:
    explicit ReplaySession(ReplaySessionOptions options);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Loads the file and starts its battle at frame 0. False when nothing can be played
    // (Message() says why); a cut file opens, with the reason in Message().
    bool Open();
    bool IsOpen() const { return open_; }
    // Why the file plays only in part or not at all; empty for a whole file.
    const std::string& Message() const { return message_; }

    // Frames run since the start, and the recorded frames (the last frame a seek reaches).
    uint32_t Frame() const { return frames_; }
    uint32_t Length() const { return length_; }
    int WarLevel() const { return warLevel_; }
    // The battle went as far as it goes: the last recorded frame, or a frame that failed.
    bool AtEnd() const;
    // A frame failed to apply (the battle is marked diverged there).
    bool Diverged() const;

    // Runs on `frames` frames (fewer at the end).
    void Step(uint32_t frames);
    // The state after `frame` frames, clamped to the recording; before the current frame the
    // battle starts again.
    void SeekTo(uint32_t frame);
    // The battle started again at frame 0 (with the scene content and the start call again).
    bool Restart();
    // Plays the whole recording once, headless, for its marks, and starts again at frame 0.
    std::vector<ReplayMark> Scan();
    // The battle's scene goes; the replay player is left idle.
    void Close();

    // The seats' player ids, in the room's order, and the viewpoint seat.
    const std::vector<uint32_t>& PlayerIds() const { return playerIds_; }
    int32_t Seat() const { return seat_; }
    // Steps of the last seek or scan that ran from the start again (for the log).
    uint32_t Restarts() const { return restarts_; }

  private:
    bool StartBattle(bool shown = true);
    // The scene content and the start call join the running battle, then `onShown`.
    void ShowBattle();
    // Starts again headless and runs to `frame`, then shows the battle there.
    void SeekAside(uint32_t frame);
    void StopBattle();
    // Feeds and steps until `target` frames ran, the end, or a stall.
    void RunTo(uint32_t target);

    ReplaySessionOptions options_;
    // A recording of a battle stepped without a relay plays on the local step, its records as the
    // local player's input.
    bool local_ = false;
    ReplayRecording recording_;
    std::unique_ptr<LocalReplayInput> localInput_;
    bool drewRoomId_ = false;
    std::unique_ptr<Engine> ownEngine_;
    std::unique_ptr<ReadMode> ownPlayer_;
    RoomInformation room_;
    std::function<IRoomInformation*()> roomSourceBefore_;
    bool open_ = false;
    bool started_ = false;
    // Whether the scene content and the start call are in the running battle.
    bool shown_ = false;
    bool stalled_ = false;
    std::string message_;
    uint32_t frames_ = 0;
    uint32_t length_ = 0;
    int warLevel_ = 0;
    int32_t seat_ = 0;
    uint32_t restarts_ = 0;
    std::vector<uint32_t> playerIds_;
};

}  // namespace naval
