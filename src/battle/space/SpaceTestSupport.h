#pragma once

// A loaded battle scene with its physics settings, for the space's tests.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
    explicit MessageRecorder(std::vector<std::string>* out) : out_(out) {
        for (const char* name :
             {"OnSyncedTriggerEnter", "OnSyncedTriggerStay", "OnSyncedTriggerExit", "OnSyncedCollisionEnter",
              "OnSyncedCollisionStay", "OnSyncedCollisionExit"}) {
            OnMessage(name, [this, name](const std::any& arg) {
                const auto* other = std::any_cast<GameObject*>(&arg);
                out_->push_back(gameObject()->name() + "<-" + name + "(" +
                                (other && *other ? (*other)->name() : std::string("?")) + ")");
            });
        }
    }

  private:
    std::vector<std::string>* out_;
};

class SpaceTest : public ::testing::Test {
  protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override {
        VantrelManager::Release();
        TriggerManager::Clear();
        VantrelManager::ResetConfigCache();
        engine.reset();
    }

    // Settings with the switch as given; extra keys are merged in.
    void WriteConfig(bool useEngine, nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json j = {{"useVantrelPhysicsEngine", useEngine}};
        j.update(extra);
        dir.Write("VantrelGlobalConfig.json", j.dump());
    }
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

    LogCapture log;
    TempDir dir;
    ManualClock clock;
    std::unique_ptr<Engine> engine;
};

}  // namespace naval::testing
