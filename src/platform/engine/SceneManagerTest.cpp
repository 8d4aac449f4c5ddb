/*
 * Tests that scene changes wait for the end of a frame, what survives them and how a background
 * load is held back. The fixture registers two small scenes on a real engine; each test asks the
 * scene manager for a scene, then drives the engine with Tick, because a requested change takes
 * effect only there. Two probe components record what happens to objects in static members, which
 * stay readable after the objects are gone and which SetUp resets, as all tests share them.
 */
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Counts over all instances, so a test can tell how many objects came to life or were torn down
// without holding pointers to them.
class Counter : public Component {
  public:
    static inline int destroyed = 0;
    static inline int awoken = 0;

  protected:
    void Awake() override { ++awoken; }
    void OnDestroy() override { ++destroyed; }
};

// Names its object in `updates` at every update; `onDestroy` runs in its OnDestroy.
class Ticker : public Component {
  public:
    static inline std::vector<std::string> updates;
    static inline std::vector<std::string> destroyed;
    std::function<void()> onDestroy;

  protected:
    void Update() override { updates.push_back(gameObject()->name()); }
    void OnDestroy() override {
        destroyed.push_back(gameObject()->name());
        if (onDestroy) onDestroy();
    }
};

class SceneManagerTest : public ::testing::Test {
  protected:
    // The fixture builds the engine before SetUp runs, so scenes can be registered here. The
    // counters are cleared because tearing down an earlier test's engine may still have raised
    // them.
    void SetUp() override {
        Counter::destroyed = 0;
        Counter::awoken = 0;
        auto& sm = engine.sceneManager();
        sm.RegisterScene("Harbour", [](Scene&) { GameObject::Create("dock")->AddComponent<Counter>(); });
        sm.RegisterScene("Battle", [](Scene&) { GameObject::Create("sea")->AddComponent<Counter>(); });
        Ticker::updates.clear();
        Ticker::destroyed.clear();
    }
    testing::LogCapture log;
    ManualClock clock;
    // Declared after the clock because it keeps a pointer to it: members are destroyed in reverse
    // order, so the clock outlives the engine.
    Engine engine{EngineConfig{"data", {}, &clock}};
};

// Follows one object of each kind through a change from Harbour to Battle: "dock" belongs to the
// old scene and goes, "music" is kept together with its child, and "sea" arrives with the new
// scene.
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
    // The same pointer is expected, not just the same name: a kept object is carried over, never
    // rebuilt.
    EXPECT_EQ(GameObject::Find("music"), music);
    EXPECT_NE(GameObject::Find("music/child"), nullptr);
    // Only the Counter on "dock" is destroyed. The three awoken are those on "dock", "music" and
    // "sea"; "child" carries none.
    EXPECT_EQ(Counter::destroyed, 1);
    EXPECT_EQ(Counter::awoken, 3);

    // An unregistered name is refused at the call with an error, and the next frame must leave the
    // active scene as it was.
    sm.LoadScene("Nowhere");
    EXPECT_TRUE(log.Has(LogType::Error, "Nowhere"));
    engine.Tick(0.0f);
    EXPECT_EQ(sm.activeSceneName(), "Battle");
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto& sm = engine.sceneManager();
    // With three load frames each tick adds a third of the 0.9 that loading can reach: 0.3, 0.6,
    // 0.9. The last tenth stands for activation, so ticks four and five stay at 0.9 while
    // activation is forbidden.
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
    // Allowing activation changes nothing by itself; the next tick swaps the scenes, and the
    // second Counter awakes then.
    engine.Tick(0.0f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(sm.activeSceneName(), "Battle");
    EXPECT_EQ(Counter::awoken, 2);
    EXPECT_EQ(sm.LoadSceneAsync("Nowhere"), nullptr);
}

// A scene's roots are torn down as one batch: each once, even one that an earlier root's
// OnDestroy destroys; nothing torn down is reached again; the kept object and the new scene's keep
// their updates, in the order they came.
TEST_F(SceneManagerTest, AReplacedScenesRootsGoTogetherAndTheSurvivorsKeepTheirUpdates) {
    auto& sm = engine.sceneManager();
    sm.RegisterScene("Port", [](Scene&) {
        GameObject* first = GameObject::Create("p1");
        // The Tickers of "p2" and "p3" are added before those of "p1", though "p1" was created
        // first. The update list below expects "p1" ahead of them, so updates must follow the
        // order of the objects, not that in which components were added.
        for (const char* name : {"p2", "p3"}) GameObject::Create(name)->AddComponent<Ticker>();
        // Destroys a later root in the middle of the teardown, while the scene's batch is still
        // being worked through.
        first->AddComponent<Ticker>()->onDestroy = [] { Object::DestroyImmediate(GameObject::Find("p3")); };
        first->AddComponent<Ticker>();
    });
    sm.RegisterScene("Sea", [](Scene&) { GameObject::Create("s1")->AddComponent<Ticker>(); });
    GameObject* music = GameObject::Create("music");
    music->AddComponent<Ticker>();
    sm.DontDestroyOnLoad(music);
    sm.LoadScene("Port");
    engine.Tick(0.0f);
    // Drops whatever the loading frame recorded, so the list holds exactly one full frame.
    Ticker::updates.clear();
    engine.Tick(0.0f);
    EXPECT_EQ(Ticker::updates, (std::vector<std::string>{"music", "p1", "p1", "p2", "p3"}));

    sm.LoadScene("Sea");
    engine.Tick(0.0f);
    std::vector<std::string> gone = Ticker::destroyed;
    // Sorted because the order of teardown is not part of what is tested, only the number: "p1"
    // twice for its two Tickers, "p3" once although both its neighbour and the batch reach it.
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(gone, (std::vector<std::string>{"p1", "p1", "p2", "p3"}));
    Ticker::updates.clear();
    // Two frames, to show that the order holds from one to the next and that no torn down Ticker
    // is called again.
    engine.Tick(0.0f);
    engine.Tick(0.0f);
    EXPECT_EQ(Ticker::updates, (std::vector<std::string>{"music", "s1", "music", "s1"}));
    EXPECT_EQ(GameObject::Find("p3"), nullptr);
}

}  // namespace
}  // namespace naval
