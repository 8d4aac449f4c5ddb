#include "battle/loop/replay/ReplayRun.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "battle/actions/units/UnitTrace.h"
#include "battle/common/Global.h"
#include "battle/common/RoomInformation.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/RoomManager.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/RecordedFrameSource.h"
#include "battle/loop/RunReport.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/loop/replay/LocalReplayInput.h"
#include "battle/loop/replay/ReadMode.h"
#include "battle/loop/replay/ReplayRecorder.h"
#include "foundation/Constant.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DebugConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace naval {

namespace {

constexpr const char* kBattleScene = "RecordedBattle";
constexpr const char* kEndScene = "RecordedBattleEnd";

// One networked battle scene on the current engine (or one of its own), stepped until `done`,
// a game over or the step limit. `expected` frames scale the progress lines.
BattleRunResult RunScene(const BattleRunOptions& options, const char* what, IRoomInformation& room,
                         IBattleInput* input, uint32_t expected, const std::function<bool()>& done) {
    BattleRunResult result;
    std::unique_ptr<Engine> ownEngine;
    if (Engine::Current() == nullptr) {
        ownEngine = std::make_unique<Engine>(EngineConfig{options.dataDir});
        // An engine of the run's own has no window: nobody sees its frames.
        ownEngine->SetFramesSeen(false);
    }
    Engine& engine = *Engine::Current();
    Constant::WarlevelId = options.warLevel;
    // The last battle's result is not this one's.
    Global::DefeatOwn = WarRoleOwn::Neutral;
    SceneObjSprite::SetRoomSource([&room] { return &room; });

    std::unique_ptr<HashTraceWriter> trace;
    if (!options.hashTrace.empty()) trace = std::make_unique<HashTraceWriter>(options.hashTrace);
    const uint32_t tenth = expected >= 10 ? expected / 10 : 1;
    SceneManager& scenes = engine.sceneManager();
    scenes.RegisterScene(kEndScene, [](Scene&) {});
    scenes.RegisterScene(kBattleScene, [&](Scene&) {
        GameObject* root = GameObject::Create("SceneObjSprite");
        root->AddComponent<LockStepSDKManager>();
        auto* scene = root->AddComponent<SceneObjSprite>();
        scene->NoServer = false;
        scene->SetInput(input);
        scene->SetFrameObserver([&](uint32_t frame) {
            result.frameNumbers.push_back(frame);
            ++result.frames;
            if (options.hashEveryFrame || trace) {
                const uint64_t hash = BattleState::FrameHash();
                result.hashes.push_back(hash);
                if (trace) trace->Write(frame, hash);
            }
            if (options.dumpFrame >= 0 && static_cast<int64_t>(frame) == options.dumpFrame &&
                !options.stateDump.empty() &&
                !WriteRunFile(options.stateDump, BattleState::FrameDump(frame), "state dump"))
                result.filesLost = true;
            if (options.progress && result.frames % tenth == 0)
                DebugConsole::Report(std::string(what) + ": frame " + std::to_string(result.frames) + " of " +
                                     std::to_string(expected) + ", simulated " +
                                     SimulatedTime(result.frames));
            if (options.onFrame) options.onFrame(frame);
        });
    });
    scenes.LoadScene(kBattleScene);
    engine.Tick(0.0f);

    SceneObjSprite* scene = SceneObjSprite::Instance();
    LockStepSDKManager* driver = LockStepSDKManager::Instance();
    result.started = scene != nullptr && driver != nullptr && !scene->StartFailed();
    // The room is set up with the scene's start.
    result.roomId = room.RoomId();
    if (trace && options.traceHeader)
        for (const std::string& line : options.traceHeader(result.roomId)) trace->WriteComment(line);
    if (result.started) {
        for (uint32_t s = 0; s < options.steps; ++s) {
            engine.FixedStep();
            engine.Tick(0.0f);
            if (driver->status == eStatus::Finished) {
                result.gameOver = true;
                result.defeated = Global::DefeatOwn;
                break;
            }
            if (done && done()) break;
        }
        if (!options.hashEveryFrame && !trace && !result.frameNumbers.empty())
            result.hashes.push_back(BattleState::FrameHash());
        result.diverged = scene->Diverged();
        result.divergedFrame = scene->DivergedFrame();
        result.divergedError = scene->DivergedError();
        if (trace && result.diverged)
            trace->WriteComment("diverged at frame " + std::to_string(result.divergedFrame) + ": " +
                                result.divergedError);
        // The last frames are on disk before the scene goes.
        driver->LockStepShutdown();
    }
    if (trace) trace->Flush();
    if (trace && trace->Failed()) result.filesLost = true;
    result.warLevel = options.warLevel;
    if (options.progress)
        DebugConsole::Report(std::string(what) + ": " + std::to_string(result.frames) +
                             " frames, simulated " + SimulatedTime(result.frames) +
                             "; result: " + BattleResultText(result.gameOver, result.defeated));
    scenes.LoadScene(kEndScene);
    engine.Tick(0.0f);
    scenes.RegisterScene(kBattleScene, [](Scene&) {});
    SceneObjSprite::SetRoomSource(nullptr);
    return result;
}

}  // namespace

BattleRunResult RunRecordedBattle(const BattleRunOptions& options, std::optional<uint32_t> roomId,
                                  IBattleInput* input) {
    Global::WorkMode = EWorkMode::NetWork;
    // Five seats a side: the local player and nine robots.
    Constant::bNoviceGuideIng = false;
    // Without a source the test room draws its id.
    if (roomId) SceneObjSprite::SetTestRoomIdSource([id = *roomId] { return id; });
    // One player through an in-process relay of its own: every input sent is the next frame.
    LockStepSDKManager::SetClientFactory([](libKandrel::Logger*) {
        auto source = std::make_unique<RecordedFrameSource>();
        source->SetEcho(true);
        return std::unique_ptr<ILockstepClient>(std::move(source));
    });
    // Without input of its own the hero stays put, but a frame is still sent every step.
    ScriptedInput still(nullptr);
    ReplayRecorder::Install();
    const std::filesystem::path before = ReplayRecorder::LastFile();
    RoomInformation room;
    BattleRunResult result =
        RunScene(options, "recorded battle", room, input != nullptr ? input : &still, options.steps, nullptr);
    ReplayRecorder::Uninstall();
    if (ReplayRecorder::LastFile() != before) result.replayFile = ReplayRecorder::LastFile();
    LockStepSDKManager::SetClientFactory(nullptr);
    SceneObjSprite::SetTestRoomIdSource(nullptr);
    return result;
}

namespace {

// A recording of a battle stepped without a relay is played the way it was played: the local
// room of its room id on the local step, the recorded records as the local player's input.
BattleRunResult RunLocalReplay(const BattleRunOptions& options, const ReplayRecording& recording) {
    const LockStepReplayInfo& info = recording.Info();
    LocalReplayInput input(recording);
    HeadlessBattleOptions run;
    run.warLevel = info.WarLevel > 0 ? info.WarLevel : options.warLevel;
    const auto frames = static_cast<uint32_t>(recording.FrameCount());
    run.frames = std::max(options.steps, frames + SceneObjSprite::BaseFallFallbackSteps + 2);
    run.dataDir = options.dataDir;
    run.roomId = info.RoomId;
    run.input = &input;
    run.hashTrace = options.hashTrace;
    run.traceHeader = options.traceHeader;
    run.dumpFrame = options.dumpFrame;
    run.stateDump = options.stateDump;
    run.hashEveryFrame = options.hashEveryFrame;
    run.progress = options.progress;
    run.onFrame = options.onFrame;
    run.done = [&input] {
        const SceneObjSprite* scene = SceneObjSprite::Instance();
        return input.Done() && (scene == nullptr || scene->FallenBaseIndex() == 0);
    };
    if (!info.TeamMemberInfoList1.empty() && !info.TeamMemberInfoList2.empty()) {
        RoomManager::recordedNames =
            std::pair{info.TeamMemberInfoList1[0].PlayerName, info.TeamMemberInfoList2[0].PlayerName};
        RoomManager::recordedRobots =
            std::pair{info.TeamMemberInfoList1[0].Robot, info.TeamMemberInfoList2[0].Robot};
    } else {
        // Seated as the local rooms of the clients that recorded no seats.
        RoomManager::recordedRobots = std::pair{false, false};
    }
    const HeadlessBattleResult played = RunHeadlessBattle(run);
    RoomManager::recordedNames.reset();
    RoomManager::recordedRobots.reset();
    BattleRunResult result;
    result.started = played.started;
    result.roomId = played.roomId;
    result.warLevel = run.warLevel;
    result.frames = played.frames;
    result.frameNumbers = played.frameNumbers;
    result.hashes = played.hashes;
    result.gameOver = played.gameOver;
    result.defeated = played.defeated;
    result.diverged = played.diverged;
    result.divergedFrame = played.divergedFrame;
    result.divergedError = played.divergedError;
    result.filesLost = played.filesLost;
    return result;
}

}  // namespace

BattleRunResult RunReplay(const BattleRunOptions& options, const ReplayRunOptions& replay) {
    std::optional<ReadMode> own;
    if (ReadMode::Instance() == nullptr) own.emplace();
    ReadMode& player = *ReadMode::Instance();
    BattleRunResult result;
    if (!player.LoadPlayerReplayFile(replay.file)) return result;
    if (player.Recording().Info().Local) {
        if (player.Recording().Info().WarLevel <= 0)
            Debug::LogWarning("replay: " + replay.file.string() +
                              " does not record its war level; it is played on level " +
                              std::to_string(options.warLevel));
        result = RunLocalReplay(options, player.Recording());
        player.Reset();
        return result;
    }
    RoomInformation room;
    player.SetRoomInformation(room, replay.seat);
    player.SetFeedRate(replay.speed <= 0 ? ReadMode::kMaxFeed : replay.speed);
    Global::WorkMode = EWorkMode::Replay;
    player.IsGameStart = true;
    const auto frames = static_cast<uint32_t>(player.Recording().FrameCount());
    // At one frame a step the whole recording needs as many steps as it has frames, and a base
    // that fell in its last frame ends the battle a fixed number of steps later.
    BattleRunOptions run = options;
    run.steps = std::max(options.steps, frames + SceneObjSprite::BaseFallFallbackSteps + 2);
    const int recorded = player.Recording().Info().WarLevel;
    if (recorded > 0) {
        if (recorded != options.warLevel)
            Debug::Log("replay: played on war level " + std::to_string(recorded) + ", the level it records");
        run.warLevel = recorded;
    } else {
        Debug::LogWarning("replay: " + replay.file.string() +
                          " does not record its war level; it is played on level " +
                          std::to_string(options.warLevel));
    }
    LockStepSDKManager* driver = nullptr;
    result = RunScene(run, "replay", room, nullptr, frames, [&] {
        if (driver == nullptr) driver = LockStepSDKManager::Instance();
        // Past the last recorded frame only a fallen base's wait goes on: to the game over it recorded.
        const SceneObjSprite* scene = SceneObjSprite::Instance();
        const bool baseFalling = scene != nullptr && scene->FallenBaseIndex() != 0;
        return driver != nullptr && driver->StepCount() >= frames && !baseFalling;
    });
    // A replay that did not reach its game over goes back to idle here.
    if (Global::WorkMode == EWorkMode::Replay) player.Reset();
    return result;
}

}  // namespace naval
