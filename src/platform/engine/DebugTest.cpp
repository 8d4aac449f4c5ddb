#include "platform/engine/Debug.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/ClassRegistry.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

TEST(DebugTest, MainThreadCallbacksSeeOnlyMainThreadMessages) {
    testing::LogCapture quiet;
    Debug::SetMainThread();
    std::vector<std::string> main, any;
    std::mutex m;
    const auto a = Debug::AddLogCallback([&](const std::string& msg, const std::string&, LogType) {
        main.push_back(msg);
    });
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
