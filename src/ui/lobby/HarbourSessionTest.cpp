// The harbour against the Python test lobby over TCP, played through the
// interface as a player would: log in, upgrade a building, chat, give
// feedback, queue for a match into the battle; the tavern's hiring, line-up
// and dismissal; and a lobby that goes away.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "lobby/commands/OtherCommands.h"
#include "lobby/net/LobbyTestPeer.h"
#include "platform/ui/Slider.h"
#include "ui/lobby/DrunkeryCards.h"
#include "ui/lobby/DrunkeryManager.h"
#include "ui/lobby/DrunkeryMediator.h"
#include "ui/lobby/DrunkeryView.h"
#include "ui/lobby/ModelButtonUI.h"
#include "ui/lobby/ModelButtonUIControl.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

using Clock = std::chrono::steady_clock;

class HarbourSessionTest : public testing::HarbourFixture {
  protected:
    // Frames on real time (the lobby answers in real time), at most 0.1 s of game time a frame;
    // the time-out is generous for a machine busy with the whole suite.
    template <class Pred>
    bool RunUntil(Pred pred, double realSeconds = 30.0) {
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
    // Why a press at a control's centre does not reach it.
    std::string Covering(const std::string& window, const std::string& path) {
        GameObject* go = Find(window, path);
        if (go == nullptr || !go->activeInHierarchy()) return path + " is missing or hidden";
        GameObject* hit = UiDriver::Events().RaycastTop(UiDriver::ScreenCenter(go));
        return path + (hit != nullptr ? " is covered by " + hit->name() : " is not hit");
    }
    // Every reply of that kind the lobby sends from now on, as the client received it.
    template <class S, class Res>
    void Keep(std::vector<Res>& replies) {
        Root().GetInstance<S>()->AddListener([&replies](const IResponseBase& r) {
            if (const auto* res = r.As<Res>()) replies.push_back(*res);
        });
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

// The tavern against the lobby's crew world: its offers, two hires of one duty, a post on the
// ship that holds one sailor per duty, a lined-up sailor kept from dismissal, and a dismissal
// whose refund reaches the coin bar.
TEST_F(HarbourSessionTest, TheTavernHiresLinesUpByDutyAndRefundsADismissal) {
    EnterHarbour();
    ASSERT_TRUE(RunUntil([&] {
        DrunkeryManager* t = DrunkeryManager::Instance();
        return t != nullptr && t->DrunkeryMediatorClass != nullptr && t->InShopSailors.size() == 3;
    })) << "the tavern asks for its data when it registers, and the lobby offers three sailors";
    DrunkeryManager& tavern = *DrunkeryManager::Instance();
    DrunkeryMediator& mediator = *tavern.DrunkeryMediatorClass;
    int dataAsks = 0, hires = 0, dismissals = 0;
    Count<CrewDataRequestSignal>(dataAsks);
    Count<CrewAddRequestSignal>(hires);
    Count<CrewRemoveRequestSignal>(dismissals);
    std::vector<lobby::CrewAddRes> hired;
    std::vector<lobby::CrewRefreshRes> refreshed;
    std::vector<lobby::CrewUpdateRes> posted;
    std::vector<lobby::CrewRemoveRes> removed;
    Keep<CrewAddResponseSignal>(hired);
    Keep<CrewRefreshResponseSignal>(refreshed);
    Keep<CrewUpdateResponseSignal>(posted);
    Keep<CrewRemoveResponseSignal>(removed);
    const std::string cards = "Panel/DrunkeryTran/AllItemParent/DrunkeryCardItem_";
    const auto card = [&](int k, const char* path) {
        return TextOf("Drunkery", cards + std::to_string(k) + "/" + path);
    };
    const auto groupOf = [](const lobby::CrewUpdateRes& res) {
        EXPECT_EQ(res.groups_size(), 1);
        if (res.groups_size() != 1) return std::vector<int>{-1};
        EXPECT_EQ(res.groups(0).key(), "0");
        return std::vector<int>(res.groups(0).value().begin(), res.groups(0).value().end());
    };
    // The helmsman of slot 1 (the second card), bought from the card as a player does.
    using ::testing::AssertionFailure;
    const auto hireHelmsman = [&](std::size_t n) -> ::testing::AssertionResult {
        if (!Click("Drunkery", cards + "2")) return AssertionFailure() << Covering("Drunkery", cards + "2");
        if (mediator.CreateDrunkeryCardItem == nullptr) return AssertionFailure() << "no detail card";
        GameObject* buy = UiDriver::Find(mediator.CreateDrunkeryCardItem->gameObject(), "DownUI/BuyButton");
        if (!UiDriver::Click(buy)) return AssertionFailure() << "the buy button is covered or missing";
        if (!RunUntil([&] { return hired.size() == n; }))
            return AssertionFailure() << "no reply to hire " << n << " (" << hires << " sent)";
        if (!RunUntil([&] { return !mediator.BuyCardAni; }))
            return AssertionFailure() << "the card never turned";
        // The card covers the tavern behind its backdrop until a touch on the backdrop closes it.
        if (!Click("Drunkery", "Panel/BlackBG"))
            return AssertionFailure() << Covering("Drunkery", "Panel/BlackBG");
        if (mediator.CreateDrunkeryCardItem->gameObject()->activeSelf() ||
            Find("Drunkery", "Panel/BlackBG")->activeSelf())
            return AssertionFailure()
                   << "the detail card or its backdrop stays after a touch on the backdrop";
        return ::testing::AssertionSuccess();
    };
    const auto post = [&](const char* button, std::size_t n) -> ::testing::AssertionResult {
        const std::string path = std::string("Panel/LineupTran/") + button;
        for (const std::string& p :
             {std::string("Panel/Other/Button_2"), std::string("Panel/LineupTran/Items/LineUpItem_2"), path})
            if (!Click("Drunkery", p)) return AssertionFailure() << Covering("Drunkery", p);
        if (!RunUntil([&] { return posted.size() == n; }))
            return AssertionFailure() << "no reply to " << button;
        return ::testing::AssertionSuccess();
    };
    const auto dismissPanel = [&](int crewId) -> GameObject* {
        EXPECT_TRUE(Click("Drunkery", "Panel/Other/Button_3"));
        for (std::size_t i = 0; i < tavern.MySailors.size(); ++i)
            if (tavern.MySailors[i].SailorId == crewId) mediator.SailorPanelSelect(static_cast<int>(i));
        GameObject* panel =
            mediator.DrunkeryRemoveSailorPanel ? mediator.DrunkeryRemoveSailorPanel->gameObject() : nullptr;
        EXPECT_NE(panel, nullptr);
        if (panel != nullptr) {
            EXPECT_TRUE(UiDriver::Click(UiDriver::Find(panel, "Panel/RemoveButton")));
        }
        Tick();
        return panel;
    };

    // Open: a golden navigator for 200, a helmsman for 50, a sail hand for 100.
    Tap(2);
    ASSERT_TRUE(mediator.view->gameObject()->activeSelf());
    EXPECT_EQ(card(1, "PriceText"), "200");
    EXPECT_EQ(card(2, "TypeText"), "掌舵手");
    EXPECT_EQ(card(2, "PriceText"), "50");
    EXPECT_EQ(card(3, "TypeText"), "风帆手");

    // Hire the helmsman: the lobby takes the price and lists him with his refund.
    ASSERT_TRUE(hireHelmsman(1));
    ASSERT_EQ(hired[0].allcrews_size(), 1);
    const lobby::CrewInfo first = hired[0].allcrews(0);
    EXPECT_EQ(hired[0].addcrewid(), first.id());
    EXPECT_EQ(first.duty(), 1);
    EXPECT_EQ(first.price(), 25);
    EXPECT_EQ(hired[0].coin(), 450);
    EXPECT_TRUE(hired[0].taverncrews().at("1").isbought());
    EXPECT_EQ(Role().info.coin(), 450);
    ASSERT_EQ(tavern.MySailors.size(), 1u);
    EXPECT_EQ(tavern.MySailors[0].RemovePrice, 25);
    EXPECT_FALSE(mediator.CreateDrunkeryCardItem->FirstCardObj->activeSelf())
        << "the card shows the hired side";

    // A refresh past the golden offer's reminder brings the helmsman back; hire him again.
    const std::string refresh = "Panel/DrunkeryTran/UpdateButton/Button";
    ASSERT_TRUE(Click("Drunkery", refresh)) << Covering("Drunkery", refresh);
    ASSERT_NE(mediator.DrunkeryMessageBoxClass, nullptr);
    ASSERT_TRUE(
        UiDriver::Click(UiDriver::Find(mediator.DrunkeryMessageBoxClass->gameObject(), "Box/Panel/Yes")));
    ASSERT_TRUE(RunUntil([&] { return !refreshed.empty(); }));
    EXPECT_FALSE(refreshed[0].taverncrews().at("1").isbought());
    EXPECT_EQ(refreshed[0].coin(), 430);
    ASSERT_TRUE(RunUntil([&] {
        const auto offer = tavern.InShopSailors.find(1);
        GameObject* price = Find("Drunkery", cards + "2/PriceText");
        return offer != tavern.InShopSailors.end() && !offer->second.IsBought && price->activeInHierarchy();
    })) << "the refreshed offers are dealt out after their sparkle";
    EXPECT_EQ(card(2, "PriceText"), "50");
    ASSERT_TRUE(hireHelmsman(2));
    ASSERT_EQ(hired[1].allcrews_size(), 2);
    const int second = hired[1].addcrewid();
    EXPECT_NE(second, first.id());
    EXPECT_EQ(Role().info.coin(), 380);
    EXPECT_EQ(hires, 2);

    // The helmsman's post takes the sailor the bench offers first (the later hire), and a change
    // puts the other one there in his place: the lobby keeps one sailor per duty.
    ASSERT_TRUE(post("LineUp", 1));
    EXPECT_EQ(groupOf(posted[0]), std::vector<int>{second});
    EXPECT_EQ(tavern.LineUpSailors, std::vector<int>{second});
    ASSERT_TRUE(post("Change", 2));
    EXPECT_EQ(groupOf(posted[1]), std::vector<int>{first.id()});
    EXPECT_EQ(tavern.LineUpSailors, std::vector<int>{first.id()});
    EXPECT_TRUE(mediator.view->LineUpCardItemList[1]->HasSailor);
    EXPECT_EQ(mediator.view->LineUpCardItemList[1]->CurrentSailor.SailorId, first.id());

    // On his post he cannot be dismissed: nothing goes to the lobby.
    GameObject* panel = dismissPanel(first.id());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(dismissals, 0);
    ClickAt({5.0f, 5.0f});  // the backdrop around the panel closes it
    ASSERT_FALSE(panel->activeSelf());

    // Taken down, he is dismissed: the lobby pays his refund back.
    ASSERT_TRUE(post("Remove", 3));
    EXPECT_EQ(groupOf(posted[2]), std::vector<int>{});
    EXPECT_TRUE(tavern.LineUpSailors.empty());
    EXPECT_FALSE(mediator.view->LineUpCardItemList[1]->HasSailor);
    dismissPanel(first.id());
    ASSERT_TRUE(RunUntil([&] { return !removed.empty(); }));
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(removed[0].coin(), 405);
    ASSERT_EQ(removed[0].allcrews_size(), 1);
    EXPECT_EQ(removed[0].allcrews(0).id(), second);
    EXPECT_EQ(Role().info.coin(), 405);
    ASSERT_EQ(tavern.MySailors.size(), 1u);
    EXPECT_EQ(tavern.MySailors[0].SailorId, second);
    // The ten coins fly to the bar, which counts the refund up to the lobby's amount.
    ASSERT_TRUE(RunUntil([&] { return !mediator.isRemoving; }));
    EXPECT_EQ(TextOf("PublicFunc", "Gold/Num"), "405");
    EXPECT_EQ(dataAsks, 0) << "no further data request while the countdown runs";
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
