#pragma once

// A battle scene with its two drivers on the sample data, stepped by hand:
//
//   naval::testing::LoopWorld world({.noServer = true});   // a local battle
//   world.Start();                                         // the scene loads and the battle starts
//   world.Step(30);                                        // 30 fixed steps (each with a rendered frame)
//   world.hashes ...                                       // the state hash after every logic frame
//
// Networked battles take their frames from a RecordedFrameSource (Source()),
// unless `recorded` is off (the relay client facade then). Every seam the
// world sets is put back when it goes. Header-only, for the loop tests.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/RecordedFrameSource.h"
#include "battle/loop/RoomManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/BodyBehaviour.h"
#include "foundation/Constant.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace naval::testing {

inline std::filesystem::path LoopSourceDir() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return s != nullptr ? std::filesystem::path(s) : std::filesystem::path(".");
}

class LoopWorld {
  public:
    struct Options {
        bool noServer = true;
        int warLevel = 1;
        // The app's shared room; none: the battle finds no room.
        IRoomInformation* room = nullptr;
        // The room id of a single-player networked test.
        uint32_t testRoomId = 424242;
        IBattleInput* input = nullptr;
        // Networked frames from a recorded source (off: the relay client facade).
        bool recorded = true;
        bool echo = true;
        // A one-seat test room (the tutorial's team size).
        bool oneSeat = true;
        // Off: frames, hashes and courses are not collected (benchmarks time the frame alone).
        bool observe = true;
        // The room id of a local battle (its seed); none: the set-up's own.
        std::optional<uint32_t> localRoomId = std::nullopt;
    };

    explicit LoopWorld(Options o) : options(o) {
        engine = std::make_unique<Engine>(EngineConfig{LoopSourceDir() / "data"});
        Constant::WarlevelId = o.warLevel;
        Constant::bNoviceGuideIng = o.oneSeat;
        localRoomWas_ = RoomManager::roomId;
        if (o.localRoomId) RoomManager::roomId = *o.localRoomId;
        IRoomInformation* room = o.room;
        SceneObjSprite::SetRoomSource([room] { return room; });
        const uint32_t testRoomId = o.testRoomId;
        SceneObjSprite::SetTestRoomIdSource([testRoomId] { return testRoomId; });
        LockStepSDKManager::SetStartFailed(
            [this](const std::string& reason) { startFailures.push_back(reason); });
        if (o.recorded) {
            LockStepSDKManager::SetClientFactory([this](libKandrel::Logger*) {
                auto source = std::make_unique<RecordedFrameSource>();
                source->SetEcho(options.echo);
                source_ = source.get();
                return std::unique_ptr<ILockstepClient>(std::move(source));
            });
        }
        engine->sceneManager().RegisterScene("End", [](Scene&) {});
        engine->sceneManager().RegisterScene("Battle", [this](Scene&) {
            GameObject* root = GameObject::Create("SceneObjSprite");
            root->AddComponent<LockStepSDKManager>();
            scene = root->AddComponent<SceneObjSprite>();
            scene->NoServer = options.noServer;
            scene->SetInput(options.input);
            if (!options.observe) return;
            scene->SetFrameObserver([this](uint32_t frame) {
                frames.push_back(frame);
                hashes.push_back(BattleState::FrameHash());
                courses.push_back(CourseHash());
                heroCourses.push_back(CourseHash(true));
                if (onFrame) onFrame(frame);
            });
        });
    }
    ~LoopWorld() {
        End();
        LockStepSDKManager::SetClientFactory(nullptr);
        LockStepSDKManager::SetStartFailed(nullptr);
        SceneObjSprite::SetRoomSource(nullptr);
        SceneObjSprite::SetTestRoomIdSource(nullptr);
        SceneObjSprite::Handlers() = InputHandlers{};
        WarRole::Parts() = RoleParts{};
        Constant::bNoviceGuideIng = false;
        Constant::WarlevelId = 1;
        Global::PauseAll = false;
        RoomManager::roomId = localRoomWas_;
        engine.reset();
    }
    LoopWorld(const LoopWorld&) = delete;
    LoopWorld& operator=(const LoopWorld&) = delete;

    void Start() {
        engine->sceneManager().LoadScene("Battle");
        engine->Tick(0.0f);
    }
    // Fixed steps, each followed by a rendered frame.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine->FixedStep();
            engine->Tick(0.0f);
        }
    }
    // The battle scene goes (its teardown runs).
    void End() {
        if (ended_ || !engine) return;
        ended_ = true;
        engine->sceneManager().LoadScene("End");
        engine->Tick(0.0f);
        scene = nullptr;
        source_ = nullptr;
    }

    // Where the inputs took the roles: every role's body (position, heading, velocity), its
    // unit's heading and its input queue, in registry order; none of it reads the clock.
    // Every role's course, or only the local player's hero's.
    static uint64_t CourseHash(bool protagonistOnly = false) {
        StateHasher h;
        WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
        if (registry == nullptr) return h.Value();
        for (const int32_t index : registry->GetRoleList()) {
            if (protagonistOnly && index != registry->GetProtagonistIndex()) continue;
            const WarRole* role = registry->GetWarRole(index);
            const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
            h.Add(index);
            if (unit == nullptr || unit->Bounding == nullptr) continue;
            h.Add(unit->Bounding->Position());
            h.Add(unit->Bounding->Angle());
            h.Add(unit->Bounding->Velocity());
            h.Add(unit->Orientation);
            h.Add(static_cast<uint64_t>(role->QueuedDirections()));
            h.Add(role->force);
        }
        return h.Value();
    }

    LockStepSDKManager* Driver() const { return LockStepSDKManager::Instance(); }
    RecordedFrameSource* Source() const { return source_; }
    FramePhases& Phases() { return scene->Phases(); }

    Options options;
    std::unique_ptr<Engine> engine;
    SceneObjSprite* scene = nullptr;
    std::vector<uint32_t> frames;
    std::vector<uint64_t> hashes;
    std::vector<uint64_t> courses;
    std::vector<uint64_t> heroCourses;
    std::vector<std::string> startFailures;
    std::function<void(uint32_t)> onFrame;

  private:
    RecordedFrameSource* source_ = nullptr;
    bool ended_ = false;
    uint32_t localRoomWas_ = 0;
};

}  // namespace naval::testing
