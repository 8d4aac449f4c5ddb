#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

class Counter : public Component {
public:
    static inline int destroyed = 0;
    static inline int awoken = 0;

protected:
    void Awake() override { ++awoken; }
    void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Counter::destroyed = 0;
        Counter::awoken = 0;
        auto& sm = engine.sceneManager();
        sm.RegisterScene("Harbour", [](Scene&) { GameObject::Create("dock")->AddComponent<Counter>(); });
        sm.RegisterScene("Battle", [](Scene&) { GameObject::Create("sea")->AddComponent<Counter>(); });
    }
    testing::LogCapture log;
    ManualClock clock;
    Engine engine{EngineConfig{"data", {}, &clock}};
};

TEST_F(SceneManagerTest, LoadReplacesSceneAfterTheFrameAndKeepsKeptObjects) {
    auto& sm = engine.sceneManager();
    sm.LoadScene("Harbour");
    engine.Tick(0.0f);
    EXPECT_EQ(sm.activeSceneName(), "Harbour");
    GameObject* music = GameObject::Create("music");
    music->AddComponent<Counter>();
    GameObject::Create("child", music->transform());
    sm.DontDestroyOnLoad(music);
    sm.DontDestroyOnLoad(GameObject::Find("child"));  // not a root: refused with a warning
    EXPECT_TRUE(log.Has(LogType::Warning, "root GameObjects"));

    sm.LoadScene("Battle");
    EXPECT_EQ(sm.activeSceneName(), "Harbour") << "the change waits for the end of the frame";
    EXPECT_NE(GameObject::Find("dock"), nullptr);
    engine.Tick(0.0f);
    EXPECT_EQ(sm.activeSceneName(), "Battle");
    EXPECT_EQ(GameObject::Find("dock"), nullptr);
    EXPECT_NE(GameObject::Find("sea"), nullptr);
    EXPECT_EQ(GameObject::Find("music"), music);
    EXPECT_NE(GameObject::Find("music/child"), nullptr);
    EXPECT_EQ(Counter::destroyed, 1);
    EXPECT_EQ(Counter::awoken, 3);

    sm.LoadScene("Nowhere");
    EXPECT_TRUE(log.Has(LogType::Error, "Nowhere"));
    engine.Tick(0.0f);
    EXPECT_EQ(sm.activeSceneName(), "Battle");
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto& sm = engine.sceneManager();
    sm.SetBackgroundLoadFrames(3);
    sm.LoadScene("Harbour");
    engine.Tick(0.0f);
    AsyncOperation* op = sm.LoadSceneAsync("Battle");
    ASSERT_NE(op, nullptr);
    op->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        engine.Tick(0.0f);
        progress.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[4], 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(sm.activeSceneName(), "Harbour");
    EXPECT_EQ(Counter::awoken, 1) << "the loaded scene's objects wait for activation";

    op->SetAllowSceneActivation(true);
    engine.Tick(0.0f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(sm.activeSceneName(), "Battle");
    EXPECT_EQ(Counter::awoken, 2);
    EXPECT_EQ(sm.LoadSceneAsync("Nowhere"), nullptr);
}

}  // namespace
}  // namespace naval
