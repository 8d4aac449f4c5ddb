#include "platform/analytics/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/TestSupport.h"
#include "platform/files/FileSizeLimit.h"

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

// The seq numbers of the whole records of a file; a line that is no JSON object fails the test.
std::vector<int> Seqs(const std::filesystem::path& p) {
    std::vector<int> out;
    for (const std::string& l : Lines(p)) {
        const auto j = nlohmann::json::parse(l, nullptr, false);
        EXPECT_TRUE(j.is_object()) << "half a record: " << l;
        if (j.is_object()) out.push_back(j["seq"].get<int>());
    }
    return out;
}

TEST(RecordingAnalyticsTest, AFullFileMovesAsideAndOnlyOnePreviousStays) {
    testing::LogCapture log;
    testing::TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    // A start that finds a file already past the bound moves it aside before its first line.
    dir.Write("analytics.jsonl", std::string(1500, 'x') + "\n");
    RecordingAnalytics a(file, 1000);
    a.SetTimeSource([] { return "T"; });
    for (int i = 0; i < 100; ++i) a.OnEvent("E", {{"i", i}});
    EXPECT_LE(std::filesystem::file_size(file), 1000u);
    EXPECT_LE(std::filesystem::file_size(a.previousFile()), 1000u);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
    // The two files hold the newest records, whole and in order, the last in the current file.
    std::vector<int> seqs = Seqs(a.previousFile());
    const std::vector<int> now = Seqs(file);
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now.back(), 99);
    seqs.insert(seqs.end(), now.begin(), now.end());
    for (std::size_t i = 1; i < seqs.size(); ++i) EXPECT_EQ(seqs[i], seqs[i - 1] + 1);
    EXPECT_GT(seqs.size(), 15u) << "each file holds about a bound's worth";
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// Two clients on one data folder: one moving the file aside does not make the other move the
// fresh file over the previous one; nothing is lost while both fit the two files.
TEST(RecordingAnalyticsTest, TwoWritersShareTheMoveAside) {
    testing::LogCapture log;
    testing::TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    RecordingAnalytics a(file, 4000), b(file, 4000);
    a.SetTimeSource([] { return "A"; });
    b.SetTimeSource([] { return "B"; });
    for (int i = 0; i < 40; ++i) {
        a.OnEvent("E", {{"i", i}});
        b.OnEvent("E", {{"i", i}});
    }
    int fromA = 0, fromB = 0;
    for (const auto& p : {a.previousFile(), file})
        for (const std::string& l : Lines(p)) {
            const auto j = nlohmann::json::parse(l);
            (j["time"] == "A" ? fromA : fromB)++;
        }
    EXPECT_TRUE(std::filesystem::exists(a.previousFile())) << "the records outgrew one file";
    EXPECT_EQ(fromA, 40);
    EXPECT_EQ(fromB, 40);
}

// A full disk (/dev/full) or a size limit: one error line, never half a record, the calls go on
// harmlessly.
TEST(RecordingAnalyticsTest, AFailedWriteIsReportedOnceAndLeavesWholeRecords) {
    {
        testing::LogCapture log;
        RecordingAnalytics full("/dev/full");
        ASSERT_TRUE(full.isOpen());
        for (int i = 0; i < 20; ++i) full.OnEvent("E", {{"i", i}});
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(
            log.Has(LogType::Error, "Cannot write the analytics file /dev/full: No space left on device"));
        EXPECT_FALSE(full.isOpen());
    }
    testing::LogCapture log;
    testing::TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    {
        testing::FileSizeLimit limit(500);
        ASSERT_TRUE(limit.ok());
        RecordingAnalytics a(file);
        for (int i = 0; i < 50; ++i) a.OnEvent("E", {{"i", i}, {"pad", std::string(20, 'p')}});
    }
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Has(LogType::Error, "File too large; no more analytics are recorded in this run"));
    const std::vector<int> seqs = Seqs(file);
    ASSERT_FALSE(seqs.empty());
    EXPECT_EQ(seqs.back() + 1, static_cast<int>(seqs.size()));
    EXPECT_LT(std::filesystem::file_size(file), 500u) << "the cut record was taken back";
}

TEST(RecordingAnalyticsTest, ALinkInTheFilesPlaceIsNotFollowed) {
    testing::LogCapture log;
    testing::TempDir dir;
    const auto outside = dir.Write("outside.txt", "keep");
    std::filesystem::create_symlink(outside, dir.path() / "analytics.jsonl");
    RecordingAnalytics a(dir.path() / "analytics.jsonl");
    a.OnEvent("E", nlohmann::ordered_json::object());
    EXPECT_FALSE(a.isOpen());
    EXPECT_TRUE(log.Has(LogType::Error, "Cannot open the analytics file"));
    std::ifstream in(outside);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep");
}

}  // namespace
}  // namespace naval::analytics
