/*
 * Supplies fakes for the path, control and hero interfaces, a message recorder, and a fixture that
 * runs a battle scene from settings in a temporary directory. Settings have to be written before
 * the engine starts, and the world is initialised after that; InitWorld does all three in order.
 * The fakes borrow the pointers they are given, so the test must keep those objects alive.
 */
#pragma once

// A loaded battle scene with its physics settings, for the space's tests.

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/space/BodyBehaviour.h"
#include "battle/space/IHeroRegistry.h"
#include "battle/space/IPathFollower.h"
#include "battle/space/IPlayerControl.h"
#include "battle/space/Physics2DWorldManager.h"
#include "battle/space/TriggerManager.h"
#include "battle/space/VantrelManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval::testing {

// Records the physics layer's by-name messages as "receiver<-Message(other)".
class MessageRecorder : public Component {
  public:
    // The handlers may keep the bare name pointer because it refers to a string literal, which
    // lives as long as the program.
    explicit MessageRecorder(std::vector<std::string>* out) : out_(out) {
        for (const char* name :
             {"OnSyncedTriggerEnter", "OnSyncedTriggerStay", "OnSyncedTriggerExit", "OnSyncedCollisionEnter",
              "OnSyncedCollisionStay", "OnSyncedCollisionExit"}) {
            OnMessage(name, [this, name](const std::any& arg) {
                // The pointer form of any_cast yields null for another type instead of throwing;
                // that case and a null object are both recorded as "?".
                const auto* other = std::any_cast<GameObject*>(&arg);
                out_->push_back(gameObject()->name() + "<-" + name + "(" +
                                (other && *other ? (*other)->name() : std::string("?")) + ")");
            });
        }
    }

  private:
    std::vector<std::string>* out_;
};

// A path of fixed points; records what the body asks of it.
class FakePath : public IPathFollower {
  public:
    std::vector<Vector2d> points;
    size_t at = 0;
    std::vector<std::string>* calls = nullptr;

    // Past the end the last point is repeated, so points must hold at least one entry when this is
    // called.
    Vector2d GetNextPosition2d() override { return at < points.size() ? points[at] : points.back(); }
    void AddAlreadyGo() override {
        if (calls) calls->push_back("AddAlreadyGo");
        // Stops at the number of points, the value bArrive tests for; further calls are still
        // recorded but change nothing.
        if (at < points.size()) ++at;
    }
    bool bArrive() const override { return at >= points.size(); }
};

class FakeControl : public IPlayerControl {
  public:
    bool moving = true;
    bool reached = false;
    FInt moveSpeed = FInt(3);
    FInt reachDistance = FInt::One;
    IPathFollower* path = nullptr;
    std::vector<std::string>* calls = nullptr;

    bool startMove() const override { return moving; }
    void setStartMove(bool m) override { moving = m; }
    bool btargetReached() const override { return reached; }
    void setTargetReached(bool r) override { reached = r; }
    FInt speed() const override { return moveSpeed; }
    FInt endReachedDistance2d() const override { return reachDistance; }
    IPathFollower* GetPathL() override { return path; }
    void OnTargetReached() override {
        if (calls) calls->push_back("OnTargetReached");
    }
};

// Heroes by role index: their objects, read at their bodies' positions.
class FakeHeroes : public IHeroRegistry {
  public:
    // Decides the order in which heroes are listed, independent of the map, which sorts by index.
    std::vector<int> order;
    std::map<int, BodyBehaviour*> roles;

    void heroList(std::vector<int>& out) const override { out.assign(order.begin(), order.end()); }
    bool GetWarRole(int roleIndex, Hero& out) const override {
        const auto it = roles.find(roleIndex);
        // An unknown index leaves out untouched.
        if (it == roles.end()) return false;
        out.gameObject = it->second->gameObject();
        out.point = it->second->Position();
        return true;
    }
    void Add(int index, BodyBehaviour* body) {
        // Indices should be unique: a repeated one would be listed twice, both times with the body
        // added last.
        order.push_back(index);
        roles[index] = body;
    }
};

class SpaceTest : public ::testing::Test {
  protected:
    void SetUp() override { StartEngine(); }
    // The managers are static and outlive a test, so they are cleared here as well as on each
    // start.
    void TearDown() override {
        VantrelManager::Release();
        TriggerManager::Clear();
        VantrelManager::ResetConfigCache();
        engine.reset();
    }

    // Settings with the switch as given; extra keys are merged in.
    void WriteConfig(bool useEngine, nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json j = {{"useVantrelPhysicsEngine", useEngine}};
        // Extra keys overwrite equal ones at the top level, the switch included.
        j.update(extra);
        dir.Write("VantrelGlobalConfig.json", j.dump());
    }
    // Can be called repeatedly within a test; the old engine is destroyed before its successor is
    // constructed. An empty build gives a bare scene.
    void StartEngine(std::function<void()> build = {}) {
        VantrelManager::Release();
        TriggerManager::Clear();
        VantrelManager::ResetConfigCache();
        engine.reset();
        engine = std::make_unique<Engine>(EngineConfig{dir.path(), {}, &clock});
        engine->sceneManager().RegisterScene("Battle", [build](Scene&) {
            if (build) build();
        });
        engine->sceneManager().LoadScene("Battle");
        engine->Tick(0.0f);
    }
    // A fresh world from the settings on disk.
    Physics2DWorldManager& InitWorld(bool useEngine) {
        WriteConfig(useEngine);
        StartEngine();
        VantrelManager::Init(0);
        return *Physics2DWorldManager::instance;
    }

    // Members are destroyed in reverse order, so the engine goes before the clock it points to and
    // the directory it was given.
    LogCapture log;
    TempDir dir;
    ManualClock clock;
    std::unique_ptr<Engine> engine;
};

}  // namespace naval::testing
