#include "battle/loop/HeadlessBattle.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

#include "battle/actions/units/UnitTrace.h"
#include "battle/common/Global.h"
#include "battle/loop/BattleCensusScan.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/RoomManager.h"
#include "battle/loop/RunReport.h"
#include "battle/loop/SceneObjSprite.h"
#include "foundation/Constant.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DebugConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace naval {

namespace {
constexpr const char* kBattleScene = "HeadlessBattle";
constexpr const char* kEndScene = "HeadlessBattleEnd";

}  // namespace

HeadlessBattleResult RunHeadlessBattle(const HeadlessBattleOptions& options) {
    HeadlessBattleResult result;
    std::unique_ptr<Engine> ownEngine;
    if (Engine::Current() == nullptr) {
        ownEngine = std::make_unique<Engine>(EngineConfig{options.dataDir});
        // An engine of the run's own has no window: nobody sees its frames.
        ownEngine->SetFramesSeen(false);
    }
    Engine& engine = *Engine::Current();

    Constant::WarlevelId = options.warLevel;
    Constant::bNoServer = true;
    const bool drew = RoomManager::drawRoomId;
    RoomManager::drawRoomId = !options.roomId.has_value();
    if (options.roomId) RoomManager::roomId = *options.roomId;
    const bool played = RoomManager::ownSeatPlayed;
    RoomManager::ownSeatPlayed = options.input != nullptr || options.ownSeatPlayed;
    // The last battle's result is not this one's.
    Global::DefeatOwn = WarRoleOwn::Neutral;

    std::unique_ptr<HashTraceWriter> trace;
    if (!options.hashTrace.empty()) trace = std::make_unique<HashTraceWriter>(options.hashTrace);

    // Without a hash of every frame the last frame's is still taken as the frame ends, as a trace
    // takes it: at a run's last step, and once the battle pauses or finishes (a fallen base ends
    // it some steps later, and the end itself changes the state).
    bool lastStep = false;
    std::optional<std::pair<uint32_t, uint64_t>> lastFrameHash;
    SceneManager& scenes = engine.sceneManager();
    scenes.RegisterScene(kEndScene, [](Scene&) {});
    scenes.RegisterScene(kBattleScene, [&options, &result, &trace, &lastStep, &lastFrameHash](Scene&) {
        if (options.sceneContent) options.sceneContent();
        GameObject* root = GameObject::Create("SceneObjSprite");
        root->AddComponent<LockStepSDKManager>();
        auto* scene = root->AddComponent<SceneObjSprite>();
        scene->NoServer = true;
        scene->RecordLocal = options.record;
        scene->SetInput(options.input);
        scene->SetFrameObserver([&options, &result, &trace, &lastStep, &lastFrameHash](uint32_t frame) {
            result.frameNumbers.push_back(frame);
            if (options.hashEveryFrame || trace) {
                const uint64_t hash = BattleState::FrameHash();
                result.hashes.push_back(hash);
                if (trace) trace->Write(frame, hash);
            } else if (const LockStepSDKManager* driver = LockStepSDKManager::Instance();
                       lastStep || Global::PauseAll ||
                       (driver != nullptr && driver->status == eStatus::Finished)) {
                lastFrameHash = std::pair{frame, BattleState::FrameHash()};
            }
            if (options.dumpFrame >= 0 && static_cast<int64_t>(frame) == options.dumpFrame &&
                !options.stateDump.empty() &&
                !WriteRunFile(options.stateDump, BattleState::FrameDump(frame), "state dump"))
                result.filesLost = true;
            if (options.census) ScanCensusFrame();
            if (options.onFrame) options.onFrame(frame);
        });
    });
    scenes.LoadScene(kBattleScene);
    engine.Tick(0.0f);

    SceneObjSprite* scene = SceneObjSprite::Instance();
    result.started = scene != nullptr && !scene->StartFailed();
    // The room is set up with the scene's start.
    result.roomId = RoomManager::roomId;
    if (trace && options.traceHeader)
        for (const std::string& line : options.traceHeader(result.roomId)) trace->WriteComment(line);
    if (result.started) {
        if (options.onStart) options.onStart();
        const uint32_t tenth = options.frames >= 10 ? options.frames / 10 : 1;
        LockStepSDKManager* driver = LockStepSDKManager::Instance();
        const uint32_t perFrame = std::max<uint32_t>(1, options.stepsPerFrame);
        uint32_t undrawn = 0;
        for (uint32_t f = 0; f < options.frames; ++f) {
            lastStep = f + 1 == options.frames;
            engine.FixedStep();
            ++undrawn;
            const bool finished = driver != nullptr && driver->status == eStatus::Finished;
            if (undrawn == perFrame || lastStep || finished) {
                // A rendered frame: the view jobs, and objects destroyed during the steps go.
                // No longer than the steps: the engine's clock then never overtakes the steps
                // taken here, so the rendered frame adds none of its own.
                const auto steps = static_cast<float>(undrawn);
                engine.Tick(std::min(options.frameSeconds, Time::fixedDeltaTime()) * steps);
                if (options.onRendered) options.onRendered();
                undrawn = 0;
            }
            ++result.frames;
            // The end may come in the step or in the rendered frame (the view's game-over sequence).
            if (driver != nullptr && driver->status == eStatus::Finished) {
                result.gameOver = true;
                result.defeated = Global::DefeatOwn;
                // A drawn frame a fixed step long: the window's pace, one frame a logic frame.
                if (options.afterEnd)
                    while (options.afterEnd()) {
                        engine.Tick(Time::fixedDeltaTime());
                        if (options.onRendered) options.onRendered();
                    }
                break;
            }
            if (options.done && options.done()) break;
            if (options.progress && (f + 1) % tenth == 0) {
                const auto frames = static_cast<uint32_t>(result.frameNumbers.size());
                DebugConsole::Report("headless battle: step " + std::to_string(f + 1) + " of " +
                                     std::to_string(options.frames) + ", " + std::to_string(frames) +
                                     " logic frames, simulated " + SimulatedTime(frames));
            }
        }
        if (!options.hashEveryFrame && !trace && !result.frameNumbers.empty())
            result.hashes.push_back(lastFrameHash && lastFrameHash->first == result.frameNumbers.back()
                                        ? lastFrameHash->second
                                        : BattleState::FrameHash());
        NoteCensusOffered();
        if (const BattleCensus* census = BattleCensus::Current()) result.census = *census;
        result.diverged = scene->Diverged();
        result.divergedFrame = scene->DivergedFrame();
        result.divergedError = scene->DivergedError();
        if (trace && result.diverged)
            trace->WriteComment("diverged at frame " + std::to_string(result.divergedFrame) + ": " +
                                result.divergedError);
    }
    if (trace) trace->Flush();
    if (trace && trace->Failed()) result.filesLost = true;
    if (options.progress && result.started) {
        const auto frames = static_cast<uint32_t>(result.frameNumbers.size());
        DebugConsole::Report("headless battle: " + std::to_string(frames) + " logic frames, simulated " +
                             SimulatedTime(frames) +
                             "; result: " + BattleResultText(result.gameOver, result.defeated));
    }
    // The battle ends with its scene; the builder lets go of this run.
    scenes.LoadScene(kEndScene);
    engine.Tick(0.0f);
    scenes.RegisterScene(kBattleScene, [](Scene&) {});
    RoomManager::drawRoomId = drew;
    RoomManager::ownSeatPlayed = played;
    return result;
}

}  // namespace naval
