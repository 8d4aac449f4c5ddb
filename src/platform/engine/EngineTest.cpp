#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Time.h"

namespace naval {
namespace {

std::vector<std::string> g_events;

// Records every life cycle call as "object.tag:Hook".
class Recorder : public Component {
  public:
    explicit Recorder(std::string tag = "r", bool endOfFrame = false)
        : tag_(std::move(tag)), endOfFrame_(endOfFrame) {}
    std::function<void(Recorder&)> onUpdate;

  protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnEndOfFrame() override {
        if (endOfFrame_) Log("EndOfFrame");
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

  private:
    void Log(const char* hook) { g_events.push_back(gameObject()->name() + "." + tag_ + ":" + hook); }
    std::string tag_;
    bool endOfFrame_;
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { g_events.clear(); }
    testing::LogCapture log;
    ManualClock clock;
    Engine engine{EngineConfig{"data", {}, &clock}};
};

TEST_F(EngineTest, LifeCycleOrderOverNestedObjects) {
    engine.sceneManager().RegisterScene("S", [](Scene&) {
        GameObject* root = GameObject::Create("root");
        root->AddComponent<Recorder>("a");
        root->AddComponent<Recorder>("b");
        GameObject* child = GameObject::Create("child", root->transform());
        child->AddComponent<Recorder>("c", true);
        GameObject* off = GameObject::Create("off", root->transform());
        off->AddComponent<Recorder>("d");
        off->SetActive(false);
    });
    engine.sceneManager().LoadScene("S");
    EXPECT_TRUE(g_events.empty()) << "nothing wakes before the scene is loaded";
    engine.Tick(0.02f);
    const std::vector<std::string> expected = {
        "root.a:Awake",      "root.a:OnEnable",    "root.b:Awake",       "root.b:OnEnable",
        "child.c:Awake",     "child.c:OnEnable",   "root.a:Start",       "root.b:Start",
        "child.c:Start",     "root.a:FixedUpdate", "root.b:FixedUpdate", "child.c:FixedUpdate",
        "root.a:Update",     "root.b:Update",      "child.c:Update",     "root.a:LateUpdate",
        "root.b:LateUpdate", "child.c:LateUpdate", "child.c:EndOfFrame"};
    EXPECT_EQ(g_events, expected);

    g_events.clear();
    GameObject* root = GameObject::Find("root");
    ASSERT_NE(root, nullptr);
    root->SetActive(false);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"root.a:OnDisable", "root.b:OnDisable", "child.c:OnDisable"}));

    g_events.clear();
    root->SetActive(true);
    GameObject::FindIncludingInactive("off")->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"root.a:OnEnable", "root.b:OnEnable", "child.c:OnEnable",
                                                  "off.d:Awake", "off.d:OnEnable"}));

    g_events.clear();
    Object::Destroy(root);
    EXPECT_TRUE(g_events.empty()) << "Destroy waits for the end of the frame";
    engine.Tick(0.0f);
    ASSERT_GE(g_events.size(), 4u);
    EXPECT_EQ(g_events[0], "off.d:Start");
    EXPECT_EQ(GameObject::FindIncludingInactive("child"), nullptr);
    const std::vector<std::string> tail(g_events.end() - 8, g_events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"root.a:OnDisable", "root.b:OnDisable", "child.c:OnDisable",
                                              "off.d:OnDisable", "root.a:OnDestroy", "root.b:OnDestroy",
                                              "child.c:OnDestroy", "off.d:OnDestroy"}));
}

TEST_F(EngineTest, DisabledComponentWakesButDoesNotStartUntilEnabled) {
    GameObject* go = GameObject::Create("go");
    auto* r = go->AddComponent<Recorder>("x");
    engine.Tick(0.0f);
    g_events.clear();
    auto* late = std::make_unique<Recorder>("y").release();
    late->SetEnabled(false);
    go->AddComponent(std::unique_ptr<Component>(late));
    engine.Tick(0.0f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"go.y:Awake", "go.x:Update", "go.x:LateUpdate"}));
    g_events.clear();
    late->SetEnabled(true);
    engine.Tick(0.0f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"go.y:OnEnable", "go.y:Start", "go.x:Update", "go.y:Update",
                                                  "go.x:LateUpdate", "go.y:LateUpdate"}));
    (void)r;
}

// Enables another component, disabled before its first Start, from one of its own hooks.
class Enabler : public Component {
  public:
    enum class From { Start, FixedUpdate, Update, LateUpdate };
    Enabler(From from, Component* target) : from_(from), target_(target) {}

  protected:
    void Start() override { Act(From::Start); }
    void FixedUpdate() override { Act(From::FixedUpdate); }
    void Update() override { Act(From::Update); }
    void LateUpdate() override { Act(From::LateUpdate); }

  private:
    void Act(From hook) {
        if (hook != from_ || target_ == nullptr) return;
        target_->SetEnabled(true);
        target_ = nullptr;
    }
    From from_;
    Component* target_;
};

// Components that wait, disabled, for their first Start are not walked again on every frame: one
// enabled at any point of a frame still starts once, before its first fixed step or update.
TEST_F(EngineTest, AComponentWaitingDisabledStartsOnceWhenEnabledFromAnyHook) {
    struct Case {
        const char* name;
        Enabler::From from;
        std::vector<std::string> frame;  // the waiting component's calls in the frame after the enable
    };
    const std::vector<Case> cases = {
        {"from a start", Enabler::From::Start,
         {"w.y:OnEnable", "w.y:Start", "w.y:FixedUpdate", "w.y:Update", "w.y:LateUpdate"}},
        {"from a fixed step", Enabler::From::FixedUpdate,
         {"w.y:OnEnable", "w.y:Start", "w.y:Update", "w.y:LateUpdate"}},
        {"from an update", Enabler::From::Update, {"w.y:OnEnable"}},
        {"from a late update", Enabler::From::LateUpdate, {"w.y:OnEnable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* w = GameObject::Create("w");
        auto* waiting = std::make_unique<Recorder>("y").release();
        waiting->SetEnabled(false);
        w->AddComponent(std::unique_ptr<Component>(waiting));
        for (int i = 0; i < 5; ++i) engine.Tick(0.02f);  // idle frames with it waiting
        g_events.clear();
        GameObject* e = GameObject::Create("e");
        e->AddComponent<Enabler>(c.from, waiting);
        engine.Tick(0.02f);
        std::vector<std::string> own;
        for (const std::string& ev : g_events)
            if (ev.starts_with("w.")) own.push_back(ev);
        EXPECT_EQ(own, c.frame);
        g_events.clear();
        engine.Tick(0.02f);
        engine.Tick(0.02f);
        const std::vector<std::string> later = {"w.y:FixedUpdate", "w.y:Update", "w.y:LateUpdate"};
        std::vector<std::string> expected;
        if (std::find(c.frame.begin(), c.frame.end(), "w.y:Start") == c.frame.end()) expected.push_back("w.y:Start");
        for (int f = 0; f < 2; ++f) expected.insert(expected.end(), later.begin(), later.end());
        own.clear();
        for (const std::string& ev : g_events)
            if (ev.starts_with("w.")) own.push_back(ev);
        EXPECT_EQ(own, expected);
        Object::DestroyImmediate(w);
        Object::DestroyImmediate(e);
    }
}

TEST_F(EngineTest, DestroyDuringUpdate) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    auto* ra = a->AddComponent<Recorder>("x");
    b->AddComponent<Recorder>("x");
    auto* rc = c->AddComponent<Recorder>("x");
    engine.Tick(0.0f);
    // a destroys b at the end of the frame; c destroys itself at once, inside its own Update.
    ra->onUpdate = [b](Recorder&) { Object::Destroy(b); };
    rc->onUpdate = [c](Recorder&) { Object::DestroyImmediate(c); };
    g_events.clear();
    engine.Tick(0.0f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.x:Update", "b.x:Update", "c.x:Update", "c.x:OnDisable",
                                                  "c.x:OnDestroy", "a.x:LateUpdate", "b.x:LateUpdate",
                                                  "b.x:OnDisable", "b.x:OnDestroy"}));
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    ra->onUpdate = nullptr;
    g_events.clear();
    engine.Tick(0.0f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.x:Update", "a.x:LateUpdate"}));
}

class Idle : public Component {};

// A walk of steady frames visits only the components it found callable last time. One that a
// call enables or disables during the walk must still be reached (or not) exactly where the whole
// list would reach it, and the frame after must see the new state.
TEST_F(EngineTest, AComponentEnabledOrDisabledDuringAWalkIsReachedInItsPlace) {
    struct Case {
        const char* name;
        int actor, target;
        bool enable;  // else disable; the target starts disabled when it is enabled
        std::vector<std::string> frame, after;
    };
    const std::vector<Case> cases = {
        {"enabled by one before it", 0, 2, true,
         {"a:Update", "c:OnEnable", "b:Update", "c:Update", "d:Update"},
         {"a:Update", "b:Update", "c:Update", "d:Update"}},
        {"enabled by one after it", 2, 0, true,
         {"b:Update", "c:Update", "a:OnEnable", "d:Update"},
         {"a:Update", "b:Update", "c:Update", "d:Update"}},
        {"disabled by one before it", 1, 2, false,
         {"a:Update", "b:Update", "c:OnDisable", "d:Update"},
         {"a:Update", "b:Update", "d:Update"}},
        {"disabled by one after it", 2, 0, false,
         {"a:Update", "b:Update", "c:Update", "a:OnDisable", "d:Update"},
         {"b:Update", "c:Update", "d:Update"}},
    };
    const auto frame = [&] {
        g_events.clear();
        engine.Tick(0.0f);
        std::vector<std::string> seen;
        for (const std::string& ev : g_events)
            if (!ev.ends_with("LateUpdate")) seen.push_back(ev.substr(0, 1) + ev.substr(ev.find(':')));
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> objects;
        std::vector<Recorder*> recorders;
        for (const char* name : {"a", "b", "c", "d"}) {
            objects.push_back(GameObject::Create(name));
            recorders.push_back(objects.back()->AddComponent<Recorder>("x"));
        }
        engine.Tick(0.0f);
        Recorder* target = recorders[static_cast<std::size_t>(c.target)];
        if (c.enable) target->SetEnabled(false);
        // Another component woken: the walks after it take the target as it is now.
        objects.push_back(GameObject::Create("z"));
        objects.back()->AddComponent<Idle>();
        frame();
        frame();
        recorders[static_cast<std::size_t>(c.actor)]->onUpdate = [&, once = true](Recorder&) mutable {
            if (std::exchange(once, false)) target->SetEnabled(c.enable);
        };
        EXPECT_EQ(frame(), c.frame);
        EXPECT_EQ(frame(), c.after);
        EXPECT_EQ(frame(), c.after);
        for (GameObject* g : objects) Object::DestroyImmediate(g);
    }
}

// Fixed steps walk a shorter list than the other passes: components with no fixed step of their
// own drop out of it. It must still reach every live stepping component in the same order, take in
// ones added during a pass, and never reach one destroyed (ASan sees a freed one).
class Stepper : public Component {
  public:
    explicit Stepper(std::string tag) : tag_(std::move(tag)) {}
    std::function<void()> onFixed;

  protected:
    void FixedUpdate() override {
        g_events.push_back(gameObject()->name() + "." + tag_);
        if (onFixed) onFixed();
    }

  private:
    std::string tag_;
};

TEST_F(EngineTest, FixedStepsReachEveryLiveSteppingComponentInOrder) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Idle>();
    auto* first = a->AddComponent<Stepper>("1");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Idle>();
    auto* doomed = b->AddComponent<Stepper>("2");
    auto* third = b->AddComponent<Stepper>("3");
    GameObject* c = GameObject::Create("c");
    auto* fourth = c->AddComponent<Stepper>("4");
    engine.Tick(0.0f);
    const auto step = [&] {
        g_events.clear();
        engine.FixedStep();
        return g_events;
    };
    using Calls = std::vector<std::string>;
    EXPECT_EQ(step(), (Calls{"a.1", "b.2", "b.3", "c.4"}));
    EXPECT_EQ(step(), (Calls{"a.1", "b.2", "b.3", "c.4"}));

    // The first destroys the second at once and adds a fifth: the fifth starts before it steps.
    bool once = true;
    first->onFixed = [&] {
        if (!std::exchange(once, false)) return;
        Object::DestroyImmediate(doomed);
        a->AddComponent<Stepper>("5");
    };
    EXPECT_EQ(step(), (Calls{"a.1", "b.3", "c.4"}));
    EXPECT_EQ(step(), (Calls{"a.1", "b.3", "c.4", "a.5"}));

    // Switched off and on again: back in its old place.
    third->SetEnabled(false);
    EXPECT_EQ(step(), (Calls{"a.1", "c.4", "a.5"}));
    third->SetEnabled(true);
    EXPECT_EQ(step(), (Calls{"a.1", "b.3", "c.4", "a.5"}));

    // Destroyed between steps, with the whole object.
    Object::DestroyImmediate(c);
    EXPECT_EQ(step(), (Calls{"a.1", "b.3", "a.5"}));
    engine.Tick(0.0f);
    EXPECT_EQ(step(), (Calls{"a.1", "b.3", "a.5"}));
    (void)fourth;
}

// Frames nobody sees walk the update and late-update lists (and their fixed steps the fixed list)
// without the components whose hook only keeps up what is shown: they must still reach every other
// component in order, and a seen frame must reach all of them in their old order again.
enum class ShownHook { Update, FixedUpdate, LateUpdate };

class Shower : public Component {
  public:
    Shower(std::string tag, bool quiet, ShownHook hook) : tag_(std::move(tag)), quiet_(quiet), hook_(hook) {}
    int unseenCalls = 0;

  protected:
    void Update() override {
        if (hook_ == ShownHook::Update) Run();
    }
    void FixedUpdate() override {
        if (hook_ == ShownHook::FixedUpdate) Run();
    }
    void LateUpdate() override {
        if (hook_ == ShownHook::LateUpdate) Run();
    }

  private:
    void Run() {
        if (quiet_ && Engine::FramesUnseen()) {
            ++unseenCalls;
            if (hook_ == ShownHook::Update)
                QuietWhileUnseen();
            else if (hook_ == ShownHook::FixedUpdate)
                QuietInFixedStepsWhileUnseen();
            else
                QuietLateWhileUnseen();
            return;
        }
        g_events.push_back(gameObject()->name() + "." + tag_);
    }

    std::string tag_;
    bool quiet_;
    ShownHook hook_;
};

class EngineUnseenTest : public EngineTest, public ::testing::WithParamInterface<ShownHook> {};

INSTANTIATE_TEST_SUITE_P(Hooks, EngineUnseenTest,
                         ::testing::Values(ShownHook::Update, ShownHook::FixedUpdate, ShownHook::LateUpdate),
                         [](const ::testing::TestParamInfo<ShownHook>& info) {
                             switch (info.param) {
                                 case ShownHook::Update: return std::string("Update");
                                 case ShownHook::FixedUpdate: return std::string("FixedUpdate");
                                 case ShownHook::LateUpdate: return std::string("LateUpdate");
                             }
                             return std::string();
                         });

TEST_P(EngineUnseenTest, UnseenFramesSkipHooksThatOnlyShowAndSeenOnesKeepTheOrder) {
    const ShownHook hook = GetParam();
    GameObject* a = GameObject::Create("a");
    auto* view = a->AddComponent<Shower>("view", true, hook);
    a->AddComponent<Shower>("logic", false, hook);
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Idle>();
    auto* doomed = b->AddComponent<Shower>("view", true, hook);
    b->AddComponent<Shower>("logic", false, hook);
    engine.Tick(0.0f);  // every Start
    const auto frame = [&](bool seen) {
        engine.SetFramesSeen(seen);
        g_events.clear();
        if (hook == ShownHook::FixedUpdate)
            engine.FixedStep();
        else
            engine.Tick(0.0f);
        return g_events;
    };
    using Calls = std::vector<std::string>;
    const Calls all{"a.view", "a.logic", "b.view", "b.logic"};
    EXPECT_EQ(frame(true), all);
    EXPECT_EQ(frame(false), (Calls{"a.logic", "b.logic"}));
    EXPECT_EQ(frame(false), (Calls{"a.logic", "b.logic"}));
    EXPECT_EQ(view->unseenCalls, 1);  // said once, never asked again
    EXPECT_EQ(frame(true), all);

    // Destroyed while unseen, and one more added: each list follows.
    Object::DestroyImmediate(doomed);
    GameObject::Create("c")->AddComponent<Shower>("view", true, hook);
    engine.SetFramesSeen(false);
    engine.Tick(0.0f);  // its Start
    EXPECT_EQ(frame(false), (Calls{"a.logic", "b.logic"}));
    EXPECT_EQ(frame(false), (Calls{"a.logic", "b.logic"}));
    EXPECT_EQ(frame(true), (Calls{"a.view", "a.logic", "b.logic", "c.view"}));
    EXPECT_EQ(view->unseenCalls, 1);
}

// Each hook is quiet on its own: a component whose Update only shows keeps its other hooks.
class HalfShower : public Component {
  protected:
    void Update() override {
        if (Engine::FramesUnseen()) return QuietWhileUnseen();
        g_events.push_back("update");
    }
    void LateUpdate() override { g_events.push_back("late"); }
    void FixedUpdate() override { g_events.push_back("fixed"); }
};

TEST_F(EngineTest, AQuietHookLeavesTheComponentsOtherHooksRunning) {
    GameObject::Create("a")->AddComponent<HalfShower>();
    engine.Tick(0.0f);  // its Start
    engine.SetFramesSeen(false);
    for (int i = 0; i < 2; ++i) {
        g_events.clear();
        engine.Tick(0.0f);
        engine.FixedStep();
        EXPECT_EQ(g_events, (std::vector<std::string>{"late", "fixed"}));
    }
    engine.SetFramesSeen(true);
    g_events.clear();
    engine.Tick(0.0f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"update", "late"}));
}

TEST_F(EngineTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>("x");
    GameObject::Create("b")->AddComponent<Recorder>("x");
    r->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    engine.Tick(0.0f);
    EXPECT_TRUE(log.Has(LogType::Exception, "boom"));
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "b.x:Update"), g_events.end());
}

TEST_F(EngineTest, TimeFollowsClockScaleAndFixedSteps) {
    int fixed = 0;
    engine.AddFixedStepHook([&] { ++fixed; });
    clock.Advance(0.05);
    engine.Tick();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_EQ(fixed, 2);  // 0.02 and 0.04
    EXPECT_EQ(Time::frameCount(), 1);

    Time::SetTimeScale(0.5f);
    clock.Advance(0.1);
    engine.Tick();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::time(), 0.1f, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.15f, 1e-6);
    EXPECT_EQ(fixed, 5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.15f, 1e-6);

    // A long stall is clamped, so fixed steps cannot pile up without bound.
    Time::SetTimeScale(1.0f);
    clock.Advance(10.0);
    engine.Tick();
    EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-6);

    // Fixed steps can be driven alone.
    const int before = fixed;
    engine.FixedStep();
    EXPECT_EQ(fixed, before + 1);
}

// A loop that sleeps until the next fixed step is due, and then draws one frame, runs exactly one
// fixed step a frame, whatever the phase the clock started in and at any time scale.
TEST_F(EngineTest, AFrameDrawnWhenTheNextFixedStepIsDueRunsExactlyThatStep) {
    int fixed = 0;
    engine.AddFixedStepHook([&] { ++fixed; });
    Time::SetFixedDeltaTime(1.0f / 30.0f);
    const struct {
        double start;  // real seconds of the first frame
        float scale;
    } cases[] = {{0.0, 1.0f}, {0.005, 1.0f}, {0.0331, 1.0f}, {0.017, 0.5f}, {0.002, 2.0f}};
    for (const auto& c : cases) {
        Time::SetTimeScale(c.scale);
        clock.Advance(c.start);
        engine.Tick();
        for (int frame = 0; frame < 90; ++frame) {
            const int before = fixed;
            const double wait = engine.UntilNextFixedStep();
            ASSERT_GE(wait, 0.0);
            ASSERT_LE(wait, 1.0 / 30.0 / c.scale + 1e-6);
            clock.Advance(wait + 0.0005);
            engine.Tick();
            EXPECT_EQ(fixed, before + 1) << "start " << c.start << ", scale " << c.scale << ", frame " << frame;
        }
    }
    // A stopped clock never makes a step due.
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(engine.UntilNextFixedStep(), std::numeric_limits<double>::infinity());
    Time::SetTimeScale(1.0f);
}

TEST_F(EngineTest, DelayedAndRepeatingCalls) {
    GameObject* go = GameObject::Create("go");
    auto* r = go->AddComponent<Recorder>("x");
    std::vector<std::string> calls;
    r->Invoke([&] { calls.push_back("once@" + std::to_string(Time::frameCount())); }, 0.21f);
    r->InvokeRepeating([&] { calls.push_back("rep@" + std::to_string(Time::frameCount())); }, 0.05f, 0.2f,
                       "rep");
    EXPECT_TRUE(r->IsInvoking("rep"));
    for (int i = 0; i < 6; ++i) engine.Tick(0.1f);  // t = 0.1 .. 0.6
    EXPECT_EQ(calls, (std::vector<std::string>{"rep@1", "once@3", "rep@3", "rep@5"}));
    r->CancelInvoke("rep");
    EXPECT_FALSE(r->IsInvoking("rep"));
    for (int i = 0; i < 3; ++i) engine.Tick(0.1f);
    EXPECT_EQ(calls.size(), 4u);

    // Invoke by name runs the message handler; a destroyed owner cancels its calls.
    class Named : public Component {
      public:
        int hits = 0;
        Named() {
            OnMessage("Fire", [this](const std::any&) { ++hits; });
        }
    };
    auto* n = go->AddComponent<Named>();
    n->Invoke("Fire", 0.0f);
    n->InvokeRepeating("Fire", 0.05f, 0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(n->hits, 2);
    Object::Destroy(go);
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(GameObject::Find("go"), nullptr);
}

}  // namespace
}  // namespace naval
