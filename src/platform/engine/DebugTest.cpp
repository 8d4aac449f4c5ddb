#include "platform/engine/Debug.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/ClassRegistry.h"
#include "platform/engine/DebugConsole.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

TEST(DebugTest, MainThreadCallbacksSeeOnlyMainThreadMessages) {
    testing::LogCapture quiet;
    Debug::SetMainThread();
    std::vector<std::string> main, any;
    std::mutex m;
    const auto a = Debug::AddLogCallback(
        [&](const std::string& msg, const std::string&, LogType) { main.push_back(msg); });
    const auto b = Debug::AddThreadedLogCallback([&](const std::string& msg, const std::string&, LogType t) {
        std::lock_guard lock(m);
        any.push_back(msg + (t == LogType::Error ? "!" : ""));
    });
    Debug::Log("here");
    std::thread([] { Debug::LogError("there"); }).join();
    Debug::RemoveCallback(a);
    Debug::LogWarning("after");
    Debug::RemoveCallback(b);
    Debug::Log("unheard");
    EXPECT_EQ(main, (std::vector<std::string>{"here"}));
    EXPECT_EQ(any, (std::vector<std::string>{"here", "there!", "after"}));
}

// A quiet console still shows warnings, errors and the program's reports; the
// callbacks (the log file) see everything.
TEST(DebugTest, TheConsoleLevelHoldsBackInformationButNotReports) {
    std::vector<std::string> heard;
    const auto id = Debug::AddThreadedLogCallback(
        [&](const std::string& msg, const std::string&, LogType) { heard.push_back(msg); });
    DebugConsole::SetLevel(LogType::Warning);
    ::testing::internal::CaptureStderr();
    Debug::Log("grass entered");
    Debug::LogWarning("slow frame");
    Debug::LogError("broken table");
    DebugConsole::Report("step 10 of 100");
    const std::string console = ::testing::internal::GetCapturedStderr();
    DebugConsole::SetLevel(LogType::Log);
    Debug::RemoveCallback(id);
    EXPECT_EQ(console, "[warning] slow frame\n[error] broken table\nstep 10 of 100\n");
    EXPECT_EQ(heard,
              (std::vector<std::string>{"grass entered", "slow frame", "broken table", "step 10 of 100"}));
}

struct Shape {
    virtual ~Shape() = default;
    virtual int sides() const = 0;
};
struct Square : Shape {
    int sides() const override { return 4; }
};

TEST(ClassRegistryTest, CreatesOnlyRegisteredNames) {
    testing::LogCapture log;
    ClassRegistry<Shape> reg("shape");
    reg.Register<Square>("Square");
    auto s = reg.Create("Square");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->sides(), 4);
    EXPECT_EQ(reg.Create("System.Diagnostics.Process"), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "Unknown shape \"System.Diagnostics.Process\""));
}

}  // namespace
}  // namespace naval
