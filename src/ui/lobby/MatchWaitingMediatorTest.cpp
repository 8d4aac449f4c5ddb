// The match hall, the waiting window and its clock, leaving the queue and the
// found match.

#include <gtest/gtest.h>

#include "platform/ui/Toggle.h"
#include "ui/lobby/ReplyWatch.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

// Tapping this one in the harbour opens the match window, as SetUp asserts.
constexpr int kArena = 3;

// Covers rounding down, where 187.9 counts as 187 and 0.4 as 0, and minutes beyond two digits:
// 6000 seconds are 100 minutes, and the text grows instead of wrapping.
TEST(MatchWaitingClock, WholeSecondsAsMinutesAndSeconds) {
    EXPECT_EQ(MatchWaitingMediator::ToTime(187.9), "03:07");
    EXPECT_EQ(MatchWaitingMediator::ToTime(6000.0), "100:00");
    EXPECT_EQ(MatchWaitingMediator::ToTime(0.4), "00:00");
}

// Starts each test logged in with the match window open. If the window fails to open, the fatal
// assertion in SetUp keeps the test body from running.
class MatchTest : public testing::HarbourFixture {
  protected:
    void SetUp() override {
        LogIn();
        Tap(kArena);
        ASSERT_TRUE(Open("Match"));
    }
    std::string Num() { return TextOf("MatchWaiting", "Panel/Go/MatchNum"); }
    GameObject* Go() { return Find("MatchWaiting", "Panel/Go"); }
};

// The menu's check is turned off in OnRegister and on again in OnRemove, so it follows the life of
// the window and not the return button itself.
TEST_F(MatchTest, TheHallHidesTheIslandsAndGatesTheBuildingsUntilItCloses) {
    EXPECT_FALSE(Open("MainIslands"));
    EXPECT_FALSE(Menu().checkClick());
    ASSERT_TRUE(Click("Match", "ReturnBtn"));
    Tick();
    EXPECT_TRUE(Open("MainIslands"));
    EXPECT_TRUE(Menu().checkClick());
}

TEST_F(MatchTest, EachSizeAsksForItsRoomTypeWithTheChosenShip) {
    struct Case {
        const char* button;
        int roomType;
    };
    for (const Case& c : {Case{"Toggle/Mode1V1Btn", 1}, Case{"Toggle/Mode3V3Btn", 2},
                          Case{"Toggle/Mode5V5Btn", 3}, Case{"Toggle/ModeClassicBtn", 3}}) {
        // Emptied for each case, so that the expected count of one covers this click alone.
        transport->sent.clear();
        ASSERT_TRUE(Click("Match", c.button)) << c.button;
        const auto sent = Sent<lobby::QiuckMatchReq>();
        ASSERT_EQ(sent.size(), 1u) << c.button;
        EXPECT_EQ(sent[0].roomtype(), c.roomType) << c.button;
        EXPECT_EQ(sent[0].shipid(), 1000) << "the picker starts on the first ship";
        // Leaves the queue after each case, so the next button opens a new waiting window, whose
        // registration sends a new request.
        ASSERT_TRUE(Click("MatchWaiting", "Panel/CloseBtn"));
        Tick();
    }
}

// The pick travels through the static ShipId: the picker stores it there and RequestMatch reads it
// when the waiting window registers.
TEST_F(MatchTest, ThePickerListsTheFirstGradeHeroShipsAndThePickGoesWithTheNextRequest) {
    GameObject* group = Find("Match", "SelectShip/ShipGroup");
    ASSERT_NE(group, nullptr);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < group->childCount(); ++i)
        names.push_back(
            group->child(i)->transform()->Find("Name")->gameObject()->GetComponent<Text>()->text());
    EXPECT_EQ(names, (std::vector<std::string>{"幽灵船", "炮舰", "海员号", "铁甲舰", "火箭船", "维京人号"}));
    EXPECT_TRUE(group->child(0)->GetComponent<Toggle>()->isOn());
    // Positions count from 0, so this is the fourth ship in the list, 1003, where the first is
    // 1000.
    ASSERT_TRUE(UiDriver::Click(group->child(3)));
    Tick();
    EXPECT_EQ(MatchWaitingMediator::GetShipId(), 1003);
    EXPECT_FALSE(group->child(0)->GetComponent<Toggle>()->isOn());
    GameObject* shown = GameObject::Find("Islands/Ships/1003");
    EXPECT_NE(shown, nullptr) << "the island shows the picked ship";
    ASSERT_TRUE(Click("Match", "Toggle/Mode1V1Btn"));
    EXPECT_EQ(Sent<lobby::QiuckMatchReq>().back().shipid(), 1003);
}

TEST_F(MatchTest, AStoredShipThatIsNotListedSelectsTheFirst) {
    ASSERT_TRUE(Click("Match", "ReturnBtn"));
    Tick();
    // The static outlives the window, so an id written between two openings is what the second one
    // finds. The picker must then fall back to the first ship and store 1000 over the unknown id.
    MatchWaitingMediator::ShipId = 4242;
    Tap(kArena);
    ASSERT_TRUE(Open("Match"));
    EXPECT_TRUE(Find("Match", "SelectShip/ShipGroup")->child(0)->GetComponent<Toggle>()->isOn());
    EXPECT_EQ(MatchWaitingMediator::GetShipId(), 1000);
}

TEST_F(MatchTest, QueueingShowsTheSizeAndTheClockThenLeavingSendsTheExitRequest) {
    ASSERT_TRUE(Click("Match", "Toggle/Mode3V3Btn"));
    ASSERT_TRUE(Open("MatchWaiting"));
    EXPECT_FALSE(Go()->activeSelf()) << "hidden until the server takes the request";
    lobby::QiuckMatchRes accepted;
    accepted.set_teamnum(3);
    Answer<lobby::QiuckMatchReq>(accepted);
    EXPECT_TRUE(Go()->activeSelf());
    EXPECT_EQ(Num(), "匹配:3V3");
    // Counted from the accepted reply just above, so the clock reads three seconds however long
    // the request waited.
    Seconds(3.0f);
    EXPECT_EQ(TextOf("MatchWaiting", "Panel/Go/WaitTime"), "00:03");
    lobby::MatchRoomNumberRes waiting;
    waiting.set_roomtype(2);
    // The 4 is not expected in the text, which changes to the same waiting words whatever the
    // number.
    waiting.set_number(4);
    Push(334, waiting);
    EXPECT_EQ(Num(), "匹配中…");

    ASSERT_TRUE(Click("MatchWaiting", "Panel/CloseBtn"));
    Tick();
    EXPECT_EQ(Sent<lobby::ExitMatchReq>().size(), 1u);
    EXPECT_FALSE(Windows().IsLoad("MatchWaiting"));
    EXPECT_TRUE(Open("Match"));
    // The match window stayed open beneath and received the signal sent on closing, so no mode is
    // left chosen.
    for (const char* b :
         {"Toggle/Mode1V1Btn", "Toggle/Mode3V3Btn", "Toggle/Mode5V5Btn", "Toggle/ModeClassicBtn"})
        EXPECT_FALSE(Find("Match", b)->GetComponent<Toggle>()->isOn()) << b;
}

TEST_F(MatchTest, AFailedRequestIsToldAndNotSentAgainAsAnotherSize) {
    ASSERT_TRUE(Click("Match", "Toggle/Mode5V5Btn"));
    Answer<lobby::QiuckMatchReq>(lobby::QiuckMatchRes(), "匹配失败");
    // Runs past the watch's waiting time, so a second request sent on a time-out would show up in
    // the count below.
    Seconds(ReplyWatch::kWaitSeconds + 0.5f);
    // The box shows the watch's fixed opening words followed by the text of the failed reply.
    EXPECT_EQ(TextOf("MainIslandsConnect", "MessageBox/MessageUI/Content"),
              std::string(ReplyWatch::kFailed) + "匹配失败");
    EXPECT_EQ(Sent<lobby::QiuckMatchReq>().size(), 1u);
    // GetResponse is what reveals this panel, so its staying hidden shows that the failure was not
    // taken for an acceptance.
    EXPECT_FALSE(Go()->activeSelf());
    EXPECT_TRUE(Open("MatchWaiting")) << "the player leaves with the close button";
}

TEST_F(MatchTest, AFoundMatchLoadsTheBattleScene) {
    ASSERT_TRUE(Click("Match", "Toggle/Mode1V1Btn"));
    lobby::QiuckMatchRes accepted;
    accepted.set_teamnum(1);
    Answer<lobby::QiuckMatchReq>(accepted);
    lobby::MatchWaitConfirmRes found;
    found.set_roomid(77);
    found.set_teamnumber(1);
    lobby::TeaMemberInfoRes* me = found.add_teamemberinfolist1();
    me->set_roleid(5001);
    me->set_rolename("Anne");
    found.add_teamemberinfolist2()->set_roleid(80);
    Push(322, found);
    // The change of scene may take several frames, so the test polls until the harbour is no
    // longer the active one.
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() != "MainIslands"; }));
    // rfind with position 0 matches at the start alone, so the name may carry any ending after the
    // prefix.
    EXPECT_EQ(ActiveScene().rfind("GameScene", 0), 0u) << ActiveScene();
}

}  // namespace
}  // namespace naval
