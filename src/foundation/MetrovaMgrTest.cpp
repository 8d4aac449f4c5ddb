/*
 * Checks MetrovaMgr end to end by comparing the JSON lines that a recording service writes to a
 * temporary file. Each test drives the static manager, then reads the file back through Records.
 * Covered are the order and content of the records, the use of each collected value by one event
 * only, the effect of the editor flag and the need for an account. Manager and key store are
 * process-wide, so the fixture resets them after each test.
 */
#include "foundation/MetrovaMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/CustomEventKeyMgr.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using K = CustomEventKeyE;
using E = CustomEventE;

// MetrovaMgr over the recording sink; records are compared without seq and time.
class MetrovaMgrTest : public ::testing::Test {
  protected:
    void SetUp() override { MetrovaMgr::SetService(&sink); }
    // Runs before the fixture's members are destroyed, so the manager lets go of the sink while it
    // still exists.
    void TearDown() override {
        MetrovaMgr::SetService(nullptr);
        MetrovaMgr::SetInEditor(false);
        CustomEventKeyMgr::Release();
    }
    // Reads the whole file anew on each call; one that cannot be opened gives an empty list.
    // ordered_json keeps the keys in file order, so comparing the dumped text also checks their
    // order.
    std::vector<std::string> Records() {
        std::ifstream in(dir.path() / "a.jsonl");
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) {
            auto j = nlohmann::ordered_json::parse(l);
            j.erase("seq");
            j.erase("time");
            out.push_back(j.dump());
        }
        return out;
    }

    testing::LogCapture log;
    testing::TempDir dir;
    // Declared after dir, whose path its initializer uses; it is also destroyed before the
    // directory.
    analytics::RecordingAnalytics sink{dir.path() / "a.jsonl"};
};

TEST_F(MetrovaMgrTest, LoginThenBattleSendsEachCollectedValueOnce) {
    MetrovaMgr::SetAccount("APPID", "测试渠道_1", "1001", 0);
    // Uses up the account id that SetAccount collected, which is why the war events below carry
    // none although they list that key.
    MetrovaMgr::OnEvent(E::Event_AccountLogin);
    MetrovaMgr::CollectInformation(K::Event_Key_CurrSceneID, 2);
    MetrovaMgr::CollectInformation(K::Event_Key_CurrSceneID, 3);  // the later value wins
    // Sends scene 3 alone: the value 2 was overwritten before any event took it.
    MetrovaMgr::OnEvent(E::Event_StartWar);
    MetrovaMgr::OnEvent(E::Event_EndWar);  // nothing left to carry: empty parameters
    MetrovaMgr::CollectInformation(K::Event_Key_BackHome, "回城");
    MetrovaMgr::OnEvent(E::Event_BackHome);
    MetrovaMgr::OnEvent(E::Event_Null);  // no class: nothing
    MetrovaMgr::Release();
    EXPECT_EQ(
        Records(),
        (std::vector<std::string>{
            R"({"op":"start","appId":"APPID","channelId":"测试渠道_1"})",
            R"({"op":"set_account","account":"1001"})", R"({"op":"account_type","account":"1001","type":0})",
            R"({"op":"event","eventId":"Event_AccountLogin","parameters":{"Event_Key_AccountID":"1001"}})",
            R"({"op":"event","eventId":"Event_StartWar","parameters":{"Event_Key_CurrSceneID":3}})",
            R"({"op":"event","eventId":"Event_EndWar","parameters":{}})",
            R"({"op":"event","eventId":"Event_BackHome","parameters":{"Event_Key_BackHome":"回城"}})",
            R"({"op":"end"})"}));
    EXPECT_TRUE(log.Has(LogType::Log, "..........Metrova  ------OnStart...!!!!!!!!!!"));
    EXPECT_TRUE(log.Has(LogType::Log, "..........Metrova  ------Release...!!!!!!!!!!"));
    // Release also empties the store of collected values.
    EXPECT_TRUE(CustomEventKeyMgr::InfoDic().empty());
}

TEST_F(MetrovaMgrTest, ParametersFollowTheEventsKeyOrder) {
    // Collected weapons first, yet the record shows the ship first, as in the key list of
    // Event_BuyItem.
    MetrovaMgr::CollectInformation(K::Event_Key_BuyWeapons, "cannon");
    MetrovaMgr::CollectInformation(K::Event_Key_BuyShip, "frigate");
    MetrovaMgr::OnEvent(E::Event_BuyItem);
    EXPECT_EQ(
        Records(),
        (std::vector<std::string>{
            R"({"op":"event","eventId":"Event_BuyItem","parameters":{"Event_Key_BuyShip":"frigate","Event_Key_BuyWeapons":"cannon"}})"}));
}

TEST_F(MetrovaMgrTest, EditorSendsNoEventsButStillStartsTheService) {
    MetrovaMgr::SetInEditor(true);
    MetrovaMgr::OnStart("APPID", "C", "7");
    // Dropped at once, and so is the account id that OnStart tries to collect; the store is
    // therefore empty below.
    MetrovaMgr::CollectInformation(K::Event_Key_SelfDie, 1);
    MetrovaMgr::OnEvent(E::Event_AccountLogin);
    EXPECT_TRUE(CustomEventKeyMgr::InfoDic().empty());
    EXPECT_EQ(Records(), (std::vector<std::string>{R"({"op":"start","appId":"APPID","channelId":"C"})",
                                                   R"({"op":"set_account","account":"7"})"}));
}

TEST_F(MetrovaMgrTest, AccountReportsNeedAnAccount) {
    MetrovaMgr::SetLevel(3);
    MetrovaMgr::SetGameServer("s1");
    // Both calls above found no account and left no record.
    EXPECT_TRUE(Records().empty());
    MetrovaMgr::OnStart("A", "C", "7");
    MetrovaMgr::SetLevel(3);
    // The last of three records, after start and set_account.
    EXPECT_EQ(Records().back(), R"({"op":"account_level","account":"7","level":3})");
}

}  // namespace
}  // namespace naval
