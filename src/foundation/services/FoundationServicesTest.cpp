/*
 * Starts the foundation services headless in a temporary folder, logs from two threads, sends one
 * analytics event, stops the services and reads both files back. Both files are read after Stop,
 * when the log has been drained and closed.
 */
#include "foundation/services/FoundationServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "foundation/Constant.h"
#include "foundation/MetrovaMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(FoundationServicesTest, HeadlessStartWritesTheLogAndTheAnalyticsFileBesideIt) {
    testing::LogCapture log;
    testing::TempDir dir;
    ManualClock clock;
    Engine engine{EngineConfig{"data", dir.path(), &clock}};
    auto services = StartFoundationServices(engine, {.headless = true});
    ASSERT_FALSE(services->logFile().empty());
    EXPECT_EQ(services->logFile().parent_path(), dir.path() / "Log");
    EXPECT_EQ(services->analyticsFile().parent_path(), services->logFile().parent_path());
    EXPECT_FALSE(services->soundDevice());

    Debug::Log("first line");
    // The thread is joined before Stop, so its line is certain to have been logged while the file
    // was open.
    std::thread([] { Debug::LogWarning("from another thread"); }).join();
    MetrovaMgr::SetAccount(Constant::AppId(), Constant::ChannelId(), "1", 0);
    MetrovaMgr::OnEvent(CustomEventE::Event_AccountLogin);
    services->Stop();
    // This line comes after the log was closed and must be missing from the file.
    Debug::Log("after stop");

    const std::string text = Read(services->logFile());
    // The tab before and the newline after the text show that the message is whole and ends its
    // line.
    EXPECT_NE(text.find("\tfirst line\n"), std::string::npos);
    EXPECT_NE(text.find("\tfrom another thread\n"), std::string::npos);
    EXPECT_EQ(text.find("after stop"), std::string::npos);
    const std::string records = Read(services->analyticsFile());
    EXPECT_NE(records.find(R"("op":"start","appId":")" + Constant::AppId() + R"(","channelId":"测试渠道_1")"),
              std::string::npos);
    EXPECT_NE(records.find(R"("eventId":"Event_AccountLogin")"), std::string::npos);
    EXPECT_NE(records.find(R"("op":"end")"), std::string::npos);
    // Stop must also clear the manager's pointer, since the analytics object it referred to is
    // gone.
    EXPECT_EQ(MetrovaMgr::Service(), nullptr);
}

}  // namespace
}  // namespace naval
