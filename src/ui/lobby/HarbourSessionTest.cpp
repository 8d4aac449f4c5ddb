// The harbour against the Python test lobby over TCP, played through the
// interface as a player would: log in, upgrade a building, chat, give
// feedback, queue for a match into the battle; and a lobby that goes away.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "lobby/commands/OtherCommands.h"
#include "lobby/net/LobbyTestPeer.h"
#include "platform/ui/Slider.h"
#include "ui/lobby/ModelButtonUI.h"
#include "ui/lobby/ModelButtonUIControl.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

using Clock = std::chrono::steady_clock;

class HarbourSessionTest : public testing::HarbourFixture {
  protected:
    // Frames on real time (the lobby answers in real time), at most 0.1 s of game time a frame.
    template <class Pred>
    bool RunUntil(Pred pred, double realSeconds = 10.0) {
        const auto end = Clock::now() + std::chrono::duration<double>(realSeconds);
        auto last = Clock::now();
        while (!pred()) {
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = Clock::now();
            Tick(std::min(0.1f, std::chrono::duration<float>(now - last).count()));
            last = now;
        }
        return true;
    }
    template <class S>
    void Count(int& n) {
        Root().GetInstance<S>()->AddBoxedListener([&n](const ArgList&) { ++n; });
    }
    // Into the harbour with a role that has done the tutorial.
    void EnterHarbour() {
        ASSERT_TRUE(peer->ready()) << "test lobby did not start";
        StartGame(false, [&](NetworkScript& n) {
            n.SocketType = ESocket::TCP;
            n.ServerPorts[0] = peer->port();
            n.SetDevID("harbour-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        });
        // A new role goes to the tutorial first.
        ASSERT_TRUE(RunUntil([&] {
            return ActiveScene() == "NoviceGuide" && Role().inWorldChat && UIManager::Instance() &&
                   !Windows().IsLoad("LoadingWindow");
        }));
        ASSERT_TRUE(SendNoviceDone());
        MvcsManager::Instance()->LoadScene("MainIslands", false, FInt::One);
        ASSERT_TRUE(RunUntil([&] {
            return ActiveScene() == "MainIslands" && UIManager::Instance() &&
                   Windows().IsOpen("MainIslands") && ModelButtonControl::Instance();
        }));
        Tick();
    }
    void Cue(const std::string& words) {
        lobby::SendChatReq cue;
        cue.set_roomname("WorldChannel");
        cue.set_content("!" + words);
        Dispatch<SendChatRequestSignal>(IRequestBase(cue));
    }
    std::string Message() { return TextOf("MainIslandsConnect", "MessageBox/MessageUI/Content"); }

    std::optional<testing::LobbyTestPeer> peer{std::in_place, "tcp"};
};

TEST_F(HarbourSessionTest, LogInUpgradeChatFeedbackAndQueueIntoTheBattle) {
    EnterHarbour();
    int upgrades = 0, exits = 0, chats = 0;
    Count<BuildUpgradeRequestSignal>(upgrades);
    Count<ExitMatchRequestSignal>(exits);
    Count<SendChatRequestSignal>(chats);

    // The islands window shows the role; the notice opened once, on the first connect.
    EXPECT_EQ(TextOf("MainIslands", "NormalModeObj/Role/UserName"), Role().info.rolename());
    EXPECT_EQ(TextOf("MainIslands", "NormalModeObj/Role/LvLabel") + " " +
                  TextOf("MainIslands", "NormalModeObj/Role/UserLv"),
              "Lv 1");
    EXPECT_FLOAT_EQ(Find("MainIslands", "NormalModeObj/Role/UserExp")->GetComponent<Slider>()->value(), 0.0f);
    EXPECT_EQ(TextOf("PublicFunc", "Gold/Num"), "500");
    EXPECT_TRUE(SystemStatementResponseCommand::isGotSystemStatement);
    EXPECT_FALSE(Windows().IsLoad("Notice"));

    // The workshop, then the tavern: one request, the coins paid, the window gone, the camera back.
    Tap(4);
    ASSERT_EQ(Menu().Mode(), BuildMode::Upgrade);
    EXPECT_EQ(ModelButtonUIControl::Instance()->Overlay(2)->Level->text(), "Lv 1/5");
    Tap(2);
    ASSERT_TRUE(RunUntil([&] { return Windows().IsOpen("BuildUpgrade"); }));
    ASSERT_TRUE(Click("BuildUpgrade", "Panel/UpBtn"));
    // A second press while the request is out sends nothing; on a busy machine the lobby's
    // reply may already have closed the window, and then there is no button to press.
    if (Windows().IsOpen("BuildUpgrade")) Click("BuildUpgrade", "Panel/UpBtn");
    ASSERT_TRUE(RunUntil([&] { return !Windows().IsLoad("BuildUpgrade") && Menu().checkClick(); }));
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(TextOf("PublicFunc", "Gold/Num"), "300");
    EXPECT_EQ(ModelButtonUIControl::Instance()->Overlay(2)->Level->text(), "Lv 2/5");
    ASSERT_TRUE(Click("MainIslands", "BuildUpgradeModeObj/ReturnBtn"));

    // World chat: the line comes back as the server's push.
    const std::string me = Role().info.rolename();
    ASSERT_TRUE(UiDriver::Type(Find("MainIslands", "NormalModeObj/ChatView/Input"), "hello"));
    ASSERT_TRUE(Click("MainIslands", "NormalModeObj/ChatView/SendBtn"));
    ASSERT_TRUE(RunUntil(
        [&] { return TextOf("MainIslands", "NormalModeObj/ChatView/List/Content") == me + ":hello\n"; }));
    EXPECT_EQ(chats, 1);

    // Feedback, thanked when the lobby took it.
    ASSERT_TRUE(Click("PublicFunc", "MailBox"));
    ASSERT_TRUE(UiDriver::Type(Find("FeedBack", "Panel/Input"), "more wind"));
    ASSERT_TRUE(Click("FeedBack", "Panel/SendBtn"));
    ASSERT_TRUE(RunUntil([&] { return Message() == "提交成功，感谢您的宝贵意见！"; }));

    // The match hall: 3V3, counted, left; queued again and confirmed into the battle.
    Cue("match hold");
    Tap(3);
    ASSERT_TRUE(Open("Match"));
    ASSERT_TRUE(Click("Match", "Toggle/Mode3V3Btn"));
    ASSERT_TRUE(RunUntil([&] { return TextOf("MatchWaiting", "Panel/Go/MatchNum") == "匹配中…"; }))
        << TextOf("MatchWaiting", "Panel/Go/MatchNum");
    EXPECT_TRUE(Find("MatchWaiting", "Panel/Go")->activeSelf()) << "the lobby took the request (匹配:3V3)";
    ASSERT_TRUE(Click("MatchWaiting", "Panel/CloseBtn"));
    EXPECT_EQ(exits, 1);
    ASSERT_TRUE(RunUntil([&] { return !Windows().IsLoad("MatchWaiting"); }));
    ASSERT_TRUE(Click("Match", "Toggle/Mode3V3Btn"));
    ASSERT_TRUE(RunUntil([&] { return Windows().IsLoad("MatchWaiting"); }));
    Cue("match go");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene().rfind("GameScene", 0) == 0; })) << ActiveScene();
    EXPECT_EQ(Room().TeamMemberInfoList1().size(), 3u);
}

TEST_F(HarbourSessionTest, ALobbyThatGoesAwayGatesTheIslandsUntilRetryReconnects) {
    EnterHarbour();
    const int port = peer->port();
    peer.reset();
    // The next request finds nobody: after its time-out the client reconnects, and fails.
    ASSERT_TRUE(UiDriver::Type(Find("MainIslands", "NormalModeObj/ChatView/Input"), "anyone?"));
    ASSERT_TRUE(Click("MainIslands", "NormalModeObj/ChatView/SendBtn"));
    ASSERT_TRUE(RunUntil([&] { return Windows().IsOpen("NetLossbox"); }, 20.0));
    EXPECT_FALSE(Menu().connectNet());
    Tap(4);
    EXPECT_EQ(Menu().Mode(), BuildMode::Normal) << "building touches are gated";

    peer.emplace("tcp", false, port);
    ASSERT_TRUE(peer->ready());
    int logins = 0;
    Count<LoginRequestSignal>(logins);
    ASSERT_TRUE(Click("NetLossbox", "Panel/ReTry"));
    ASSERT_TRUE(RunUntil([&] { return logins == 1; })) << "connected again, the login goes out";
    EXPECT_FALSE(Windows().IsLoad("NetLossbox"));
    EXPECT_TRUE(Menu().connectNet());
}

}  // namespace
}  // namespace naval
