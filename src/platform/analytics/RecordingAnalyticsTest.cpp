#include "platform/analytics/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/TestSupport.h"

namespace naval::analytics {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(RecordingAnalyticsTest, AppendsOneJsonObjectPerCallAcrossRuns) {
    testing::TempDir dir;
    const auto file = dir.path() / "Log" / "analytics.jsonl";
    {
        RecordingAnalytics a(file);
        a.SetTimeSource([] { return "T"; });
        a.Start("APP", "测试渠道_1");
        a.SetAccount("42")->SetAccountType(0);
        a.OnEvent("Event_AccountLogin", {{"Event_Key_AccountID", "42"}});
    }
    {
        RecordingAnalytics b(file);
        b.SetTimeSource([] { return "T"; });
        b.End();
    }
    EXPECT_EQ(
        Lines(file),
        (std::vector<std::string>{
            R"({"seq":0,"time":"T","op":"start","appId":"APP","channelId":"测试渠道_1"})",
            R"({"seq":1,"time":"T","op":"set_account","account":"42"})",
            R"({"seq":2,"time":"T","op":"account_type","account":"42","type":0})",
            R"({"seq":3,"time":"T","op":"event","eventId":"Event_AccountLogin","parameters":{"Event_Key_AccountID":"42"}})",
            R"({"seq":0,"time":"T","op":"end"})"}));
}

TEST(RecordingAnalyticsTest, UnopenableFileIsReportedAndCallsAreHarmless) {
    testing::LogCapture log;
    testing::TempDir dir;
    RecordingAnalytics a(dir.path());  // a folder, not a file
    EXPECT_FALSE(a.isOpen());
    EXPECT_TRUE(log.Has(LogType::Error, "Cannot open the analytics file"));
    a.Start("APP", "C");
    a.OnEvent("E", nlohmann::ordered_json::object());
}

}  // namespace
}  // namespace naval::analytics
