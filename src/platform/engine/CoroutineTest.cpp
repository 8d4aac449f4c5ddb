/*
 * Runs coroutines on an Engine that is fed its frame times by hand, and checks where in the frame
 * waits resume, what stops a routine and what an exception does. Host notes the frame number at
 * the steps of its routines, or counts loops, and the tests compare these. A routine runs up to
 * its first wait inside StartCoroutine, so the expected values include that first stretch.
 */
#include "platform/engine/Coroutine.h"

#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Time.h"

namespace naval {
namespace {

class Host : public Component {
public:
    std::vector<std::string> trace;
    int lateUpdates = 0;

    Coroutine Child() {
        trace.push_back("child@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        trace.push_back("child-end@" + std::to_string(Time::frameCount()));
    }
    Coroutine Main() {
        trace.push_back("start@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        trace.push_back("next@" + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame{};
        trace.push_back("eof@" + std::to_string(Time::frameCount()) + " late=" + std::to_string(lateUpdates));
        co_await WaitForSeconds{0.25f};
        trace.push_back("secs@" + std::to_string(Time::frameCount()));
        co_await Child();
        trace.push_back("after-child@" + std::to_string(Time::frameCount()));
        co_await WaitUntil{[this] { return flag; }};
        trace.push_back("until@" + std::to_string(Time::frameCount()));
    }
    Coroutine Forever() {
        for (;;) {
            ++loops;
            co_await NextFrame{};
        }
    }
    Coroutine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("sunk");
    }
    bool flag = false;
    int loops = 0;

protected:
    void LateUpdate() override { ++lateUpdates; }
};

class CoroutineTest : public ::testing::Test {
protected:
    testing::LogCapture log;
    ManualClock clock;
    // Built after log and clock and destroyed before them: it keeps a pointer to the clock and may
    // still log while it shuts down.
    Engine engine{EngineConfig{"data", {}, &clock}};
    GameObject* go = GameObject::Create("host");
    Host* host = go->AddComponent<Host>();
};

TEST_F(CoroutineTest, WaitsResumeAtTheirPointsInTheFrame) {
    engine.Tick(0.1f);  // frame 1
    // Main's first stretch runs here, still in frame 1. Its 0.25 s wait begins at time 0.2 and is
    // due at 0.45, so it ends in frame 5 at time 0.5, and Child starts within that same resume.
    host->StartCoroutine(host->Main());
    for (int i = 0; i < 6; ++i) engine.Tick(0.1f);  // frames 2..7
    // The wait begun in frame 6 was tested in frame 7 and found false; frame 8 is the first to see
    // the flag.
    host->flag = true;
    engine.Tick(0.1f);  // frame 8
    EXPECT_EQ(host->trace, (std::vector<std::string>{"start@1", "next@2", "eof@2 late=2", "secs@5", "child@5",
                                                     "child-end@6", "after-child@6", "until@8"}));
}

TEST_F(CoroutineTest, StopsOnDeactivationStopAndDestroy) {
    engine.Tick(0.1f);
    const CoroutineId id = host->StartCoroutine(host->Forever());
    engine.Tick(0.1f);
    // One loop ran in StartCoroutine and one in the tick.
    EXPECT_EQ(host->loops, 2);
    go->SetActive(false);
    go->SetActive(true);
    engine.Tick(0.1f);
    EXPECT_EQ(host->loops, 2) << "deactivation stops coroutines";

    // The start makes the third loop and the tick below the fourth.
    host->StartCoroutine(host->Forever());
    host->StopCoroutine(id);  // an old id stops nothing
    engine.Tick(0.1f);
    EXPECT_EQ(host->loops, 4);
    host->StopAllCoroutines();
    engine.Tick(0.1f);
    EXPECT_EQ(host->loops, 4);

    host->StartCoroutine(host->Forever());
    Object::Destroy(go);
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    SUCCEED() << "a destroyed owner's coroutine is dropped (ASan checks the frame is not touched)";
}

TEST_F(CoroutineTest, ExceptionIsLoggedAndEndsTheCoroutine) {
    host->StartCoroutine(host->Throws());
    // The throw comes on this resume, not in StartCoroutine.
    engine.Tick(0.1f);
    EXPECT_TRUE(log.Has(LogType::Exception, "sunk"));
    go->SetActive(false);
    EXPECT_EQ(host->StartCoroutine(host->Forever()), 0u);
    EXPECT_TRUE(log.Has(LogType::Error, "inactive"));
}

}  // namespace
}  // namespace naval
