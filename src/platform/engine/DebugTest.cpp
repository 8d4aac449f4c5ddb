/*
 * Checks which callbacks hear a message and which messages reach stderr, that nested logging keeps
 * its lines intact, and that a class registry creates registered names only. The log's state is
 * shared by the whole process, so the logging tests remove their callbacks and put back the level
 * they change.
 */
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
    // Without this the main thread would be whichever thread logged first in the process.
    Debug::SetMainThread();
    std::vector<std::string> main, any;
    std::mutex m;
    const auto a = Debug::AddLogCallback(
        [&](const std::string& msg, const std::string&, LogType) { main.push_back(msg); });
    // Runs on the reporting thread, hence the mutex around its list; main is written on this
    // thread only.
    const auto b = Debug::AddThreadedLogCallback([&](const std::string& msg, const std::string&, LogType t) {
        std::lock_guard lock(m);
        any.push_back(msg + (t == LogType::Error ? "!" : ""));
    });
    Debug::Log("here");
    // Joined before going on, so that the messages arrive in a fixed order.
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
    // The level gates stderr alone, so the callback still hears the first line. Report goes out as
    // a Log message, which has no prefix.
    DebugConsole::SetLevel(LogType::Warning);
    ::testing::internal::CaptureStderr();
    Debug::Log("grass entered");
    Debug::LogWarning("slow frame");
    Debug::LogError("broken table");
    DebugConsole::Report("step 10 of 100");
    const std::string console = ::testing::internal::GetCapturedStderr();
    // The level would otherwise stay in force for the tests that follow.
    DebugConsole::SetLevel(LogType::Log);
    Debug::RemoveCallback(id);
    EXPECT_EQ(console, "[warning] slow frame\n[error] broken table\nstep 10 of 100\n");
    EXPECT_EQ(heard,
              (std::vector<std::string>{"grass entered", "slow frame", "broken table", "step 10 of 100"}));
}

// Lines are written through buffers the log keeps: a callback that logs (deeper than the buffers
// go, too) must leave every outer message as it was for the callbacks after it.
TEST(DebugTest, ACallbackThatLogsLeavesTheOuterLinesIntact) {
    testing::LogCapture quiet;
    Debug::SetMainThread();
    const auto inner = Debug::AddLogCallback([](const std::string& msg, const std::string&, LogType) {
        // Counts the zeros after the first: "level 0" gives 7 - 6 - 1 = 0 and "level 00" gives 1.
        // Logging on until depth 7 leaves eight messages open at once, twice the four levels that
        // have kept buffers.
        const std::size_t depth = msg.size() - msg.find_first_of('0') - 1;
        if (msg.starts_with("level ") && depth < 7) Debug::Log(msg + "0");
    });
    std::vector<std::string> heard;
    const auto after = Debug::AddLogCallback(
        [&](const std::string& msg, const std::string&, LogType) { heard.push_back(msg); });
    Debug::Log("level 0");
    Debug::Log("a line that is far longer than any line logged before it, to make the buffer grow");
    Debug::Log("level 0");
    Debug::RemoveCallback(after);
    Debug::RemoveCallback(inner);
    // Deepest first: the logging callback was added earlier, so at each level it sends the next
    // message before the outer line reaches the listening one.
    const std::vector<std::string> nested = {"level 00000000", "level 0000000", "level 000000", "level 00000",
                                             "level 0000",     "level 000",     "level 00",     "level 0"};
    std::vector<std::string> expected = nested;
    expected.push_back("a line that is far longer than any line logged before it, to make the buffer grow");
    expected.insert(expected.end(), nested.begin(), nested.end());
    EXPECT_EQ(heard, expected);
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
    // The label is the word that the error for an unknown name uses.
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
