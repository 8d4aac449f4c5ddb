// The front ends that no scene of the game loads: the login panel, the older
// lobby window and the room lobby, each in a scene of its own.

#include <gtest/gtest.h>

#include "app/contexts/LobbyBootstrap.h"
#include "app/contexts/LoginBootstrap.h"
#include "app/contexts/NewLobbyBootstrap.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "ui/lobby/LobbyHeadItemView.h"
#include "ui/lobby/LobbyUIMediator.h"
#include "ui/lobby/NewLobbyUIMediator.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

// Shared base for the three front ends: it builds a scene around one bootstrap component, loads it
// and waits for the expected window.
class OlderFrontEndsTest : public testing::HarbourFixture {
  protected:
    // The log's lines that tell why a window did not open.
    std::string Errors() const {
        std::string out;
        // Leaving off the first letter lets "rror" match both "Error" and "error". The two Chinese
        // phrases mean "is empty" and "not found".
        for (const std::string& m : log_.Messages())
            if (m.find("rror") != std::string::npos || m.find("not made") != std::string::npos ||
                m.find("为空") != std::string::npos || m.find("找不到") != std::string::npos)
                out += "\n  " + m;
        return out;
    }
    // Registers a scene holding just a main camera and the bootstrap, loads it, and runs frames
    // until both the scene and its window are up. The ASSERT leaves only this function: called
    // from a test body, the test runs on after a failure, while a failure during SetUp keeps the
    // body from running.
    template <class Bootstrap>
    void EnterScene(const std::string& name, const std::string& window) {
        // The loader takes its own copy of the name, because the caller's string is a temporary
        // that ends with this call.
        engine_.sceneManager().RegisterScene(name, [name](Scene&) {
            GameObject::Create("Camera_Main")->AddComponent<Camera>()->mainCamera = true;
            GameObject::Create(name)->AddComponent<Bootstrap>();
        });
        MvcsManager::Instance()->LoadScene(name, false, FInt::One);
        ASSERT_TRUE(FramesUntil([&] {
            // The manager is tested before Windows() is asked, since these frames also run while
            // the scene is still coming up.
            return ActiveScene() == name && UIManager::Instance() && Windows().IsOpen(window);
        })) << name
            << " did not open " << window << " in " << ActiveScene() << Errors();
        Tick();
    }
};

// Takes the panel through its prompt, a successful connect, a login reply and a failed connect,
// reading the tip or the log after each.
TEST_F(OlderFrontEndsTest, TheLoginPanelConnectsOnAPressAndShowsEveryOutcome) {
    LogIn();
    EnterScene<LoginBootstrap>("LoginScene", "LoginPanel");
    EXPECT_EQ(TextOf("LoginPanel", "Tip"), "请登录……");
    // Logging in may already have made transports, so the press is judged by the increase and not
    // by the total.
    const int before = transportsMade;
    ASSERT_TRUE(Click("LoginPanel", "Button"));
    EXPECT_TRUE(log_.Has(LogType::Log, "Login============="));
    // The connect needs some frames to finish, so the tip is polled and not read right after the
    // click.
    ASSERT_TRUE(FramesUntil([&] { return TextOf("LoginPanel", "Tip") == "连接成功"; }))
        << TextOf("LoginPanel", "Tip");
    EXPECT_EQ(transportsMade, before + 1) << "every press starts another connect";
    lobby::LoginRes login;
    login.set_accountid(12);
    // Two roles are added so that the log line has a count to report, "Roles:2".
    login.add_allroles()->set_roleid(1);
    login.add_allroles()->set_roleid(2);
    Answer<lobby::LoginReq>(login);
    EXPECT_TRUE(log_.Has(LogType::Log, "LoginRes id:12  Roles:2"));
    // The failure is signalled directly; no connection has to break for the panel to show it.
    Dispatch<ConnectServerResponseSignal>(false);
    EXPECT_EQ(TextOf("LoginPanel", "Tip"), "连接失败");
}

// Enters the older lobby after logging in, so every test here starts with an open connection and
// the window already showing.
class NewLobbyTest : public OlderFrontEndsTest {
  protected:
    void SetUp() override {
        LogIn();
        EnterScene<NewLobbyBootstrap>("NewLobby", "NewLobbyUI");
    }
    bool Active(const std::string& path) {
        GameObject* go = Find("NewLobbyUI", path);
        // Reads the object's own switch and ignores its parents. A path that finds nothing counts
        // as inactive too.
        return go != nullptr && go->activeSelf();
    }
    NewLobbyUIMediator& Lobby() {
        // Valid only while the window is open; the state and the cast result are used without a
        // check.
        return *dynamic_cast<NewLobbyUIMediator*>(Windows().GetUIState("NewLobbyUI")->UIWindowMediator);
    }
};

// Sends nothing itself: the role name and the notice must be there from entering the scene alone.
// The version is only required to be non-empty, as its value belongs to the build.
TEST_F(NewLobbyTest, ConnectedItShowsTheRoleAndTheStoredNoticeAsPlainText) {
    EXPECT_FALSE(Active("LoginLoading")) << "the socket is open: no connect";
    EXPECT_EQ(TextOf("NewLobbyUI", "LeftTop/Text"), "Anne");
    EXPECT_EQ(TextOf("NewLobbyUI", "Right/Content"), "Welcome");
    EXPECT_FALSE(Active("PlayerIdeaView"));
    EXPECT_FALSE(TextOf("NewLobbyUI", "RightTop/Text").empty());
}

// Follows one quick match from the press through the accepted reply and the running clock to
// leaving the queue.
TEST_F(NewLobbyTest, TheMatchButtonQueuesCountsAndLeavingTheWaitLeavesTheQueue) {
    ASSERT_TRUE(Click("NewLobbyUI", "Centre/StartButton"));
    const auto sent = Sent<lobby::QiuckMatchReq>();
    // An ASSERT, because the next lines index the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].roomtype(), 1);
    EXPECT_EQ(sent[0].shipid(), 1001);
    EXPECT_TRUE(Active("Timer"));
    EXPECT_TRUE(Active("Centre/pipeizhong"));
    EXPECT_FALSE(Active("Centre/pipeiduixian"));
    lobby::QiuckMatchRes accepted;
    // The team size is shown on both sides of the V, so 3 gives "3V3".
    accepted.set_teamnum(3);
    Answer<lobby::QiuckMatchReq>(accepted);
    EXPECT_EQ(TextOf("NewLobbyUI", "Top/Title"), "匹配:3V3");
    // The dots: one, two, three, none, every second.
    std::string dots;
    for (int s = 0; s < 5; ++s) {
        Seconds(1.0f);
        // The three flags add up as 0 or 1, so each second appends the number of lit dots. Five
        // seconds give 1, 2, 3, 0, 1; which of the dots are lit is not told apart.
        dots += std::to_string(Active("Centre/pipeizhong_dian1") + Active("Centre/pipeizhong_dian2") +
                               Active("Centre/pipeizhong_dian3"));
    }
    EXPECT_EQ(dots, "12301");
    // The extra 0.2 s keeps the total clear of a whole second, where small errors in the summed
    // frame times could tip the shown digit.
    Seconds(4.2f);  // 9.2 s in all
    EXPECT_EQ(TextOf("NewLobbyUI", "Top/TimerText"), "00:09");
    // 9.2 + 61 makes 70.2 s: one full minute and 10.2 s, cut to "01:10".
    Seconds(61.0f);
    EXPECT_EQ(TextOf("NewLobbyUI", "Top/TimerText"), "01:10");

    ASSERT_TRUE(Click("NewLobbyUI", "Timer/CloseButton"));
    EXPECT_EQ(Sent<lobby::ExitMatchReq>().size(), 1u) << "leaving the wait leaves the queue";
    EXPECT_FALSE(Active("Timer"));
    // After 70 seconds the cycle of four stands at two dots, so the first would still be lit if
    // leaving did not clear them.
    EXPECT_FALSE(Active("Centre/pipeizhong_dian1"));
}

// Covers the line limit, the plain display of markup, sending by button and by Enter, and the
// feedback panel from opening to closing.
TEST_F(NewLobbyTest, ChatLinesArePlainAndBoundedAndFeedbackIsSentFromItsPanel) {
    // Five lines more than the limit push out numbers 0 to 4, so the oldest line kept is number 5.
    for (std::size_t i = 0; i < NewLobbyUIMediator::kMaxLines + 5; ++i) {
        lobby::ReceiveChatRes line;
        line.set_rolename("<b>Eve</b>");
        line.set_content(std::to_string(i));
        Push(506, line);
    }
    EXPECT_EQ(Lobby().lines().size(), NewLobbyUIMediator::kMaxLines);
    EXPECT_EQ(Lobby().lines().front(), "<b>Eve</b>:5");
    // With rich text off, the tags in the role name appear as typed characters and do not turn it
    // bold.
    EXPECT_FALSE(Find("NewLobbyUI", "LeftBottom/ConentText")->GetComponent<Text>()->supportRichText());

    // With the developer setting off, this word must go out as an ordinary chat line.
    ASSERT_TRUE(UiDriver::Type(Find("NewLobbyUI", "LeftBottom/Input"), "Replay"));
    ASSERT_TRUE(Click("NewLobbyUI", "LeftBottom/SendButton"));
    ASSERT_EQ(Sent<lobby::SendChatReq>().size(), 1u) << "a chat line without the developer setting";
    // Enter sends the next line as the button does.
    ASSERT_TRUE(UiDriver::Type(Find("NewLobbyUI", "LeftBottom/Input"), "ahoy"));
    UiDriver::PressKey(KeyCode::Return);
    ASSERT_EQ(Sent<lobby::SendChatReq>().size(), 2u) << "Enter sent nothing";
    EXPECT_EQ(Sent<lobby::SendChatReq>()[1].content(), "ahoy");
    // Sending empties the field, so a second Enter would not find the same text there.
    EXPECT_EQ(Find("NewLobbyUI", "LeftBottom/Input")->GetComponent<InputField>()->text(), "");

    ASSERT_TRUE(Click("NewLobbyUI", "IdeaButton"));
    EXPECT_TRUE(Active("PlayerIdeaView"));
    ASSERT_TRUE(UiDriver::Type(Find("NewLobbyUI", "PlayerIdeaView/Input"), "good"));
    ASSERT_TRUE(Click("NewLobbyUI", "PlayerIdeaView/Send"));
    ASSERT_EQ(Sent<lobby::FeedbackReq>().size(), 1u);
    EXPECT_EQ(Sent<lobby::FeedbackReq>()[0].content(), "good");
    EXPECT_TRUE(Active("PlayerIdeaView")) << "the panel stays open";
    ASSERT_TRUE(Click("NewLobbyUI", "PlayerIdeaView/Close"));
    EXPECT_FALSE(Active("PlayerIdeaView"));
}

// Signals a failed connect and then a good one, and checks that the second undoes the loss box and
// fetches the notice again.
TEST_F(NewLobbyTest, AFailedConnectShowsTheLossBoxAndASuccessAsksForTheNotice) {
    Dispatch<ConnectServerResponseSignal>(false);
    Tick();
    EXPECT_TRUE(Open("NetLossbox"));
    // Requests sent before this point stay in the record, so the check below looks for exactly one
    // more.
    const std::size_t notices = Sent<lobby::SystemStatementReq>().size();
    Dispatch<ConnectServerResponseSignal>(true);
    Tick();
    EXPECT_FALSE(Windows().IsLoad("NetLossbox"));
    EXPECT_FALSE(Active("LoginLoading"));
    EXPECT_EQ(Sent<lobby::SystemStatementReq>().size(), notices + 1);
    lobby::SystemStatementRes notice;
    // In the source "\\n" is a backslash and an n, two characters as the server would send them.
    // The label must show a real line break there, and an ideographic space for the plain one.
    notice.set_content("a b\\nc");
    Answer<lobby::SystemStatementReq>(notice);
    EXPECT_EQ(TextOf("NewLobbyUI", "Right/Content"), "a\u3000b\nc");
}

}  // namespace
}  // namespace naval

namespace naval {
namespace {

// SetUp only logs in; each test calls Enter itself, which leaves room to change the stored role
// before the window is built.
class RoomLobbyTest : public OlderFrontEndsTest {
  protected:
    void SetUp() override { LogIn(); }
    void Enter() { EnterScene<LobbyBootstrap>("Lobby", "LobbyUI"); }
    LobbyUIMediator& Room() {
        return *dynamic_cast<LobbyUIMediator*>(Windows().GetUIState("LobbyUI")->UIWindowMediator);
    }
    // Writes a row as one string: each head is its name in brackets, with "+" when its
    // SelectSprite is enabled. An empty head reads "[]".
    std::string Heads(const std::vector<LobbyHeadItemMediator*>& row) {
        std::string out;
        for (LobbyHeadItemMediator* h : row)
            out += "[" + h->view->NameText->text() + (h->view->SelectSprite->enabled() ? "+" : "") + "]";
        return out;
    }
    bool Usable(const char* button) {
        return Find("LobbyUI", std::string(button) + "/Button")->GetComponent<Button>()->interactable();
    }
};

// Checks the row of heads on entry, then the request and the locked buttons after a press, then
// the rows filled from a found match.
TEST_F(RoomLobbyTest, TheOwnRoleTakesTheFirstHeadAndTheMatchFillsTheRowsWithAtMostThree) {
    Enter();
    EXPECT_EQ(TextOf("LobbyUI", "TimerText"), "111");
    EXPECT_EQ(TextOf("LobbyUI", "ReadyButton/Button/Text"), "进  入");
    // The labels do not follow the object names: ExitButton reads "match" and sends the match
    // request, while ReadyButton reads "enter" until a match is found.
    EXPECT_EQ(TextOf("LobbyUI", "ExitButton/Button/Text"), "匹  配");
    ASSERT_EQ(Room().Team_1.size(), 3u);
    ASSERT_EQ(Room().Team_2.size(), 3u);
    EXPECT_EQ(Heads(Room().Team_1), "[Anne][][]");
    std::vector<bool> detail;
    for (std::size_t i = 0; i < 3; ++i)
        detail.push_back(Find("LobbyUI", "HeroInfoDetail")->child(i)->GetComponent<Toggle>()->isOn());
    EXPECT_EQ(detail, (std::vector<bool>{true, false, false}));

    ASSERT_TRUE(Click("LobbyUI", "ExitButton/Button"));
    const auto sent = Sent<lobby::QiuckMatchReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].roomtype(), 1);
    EXPECT_EQ(sent[0].shipid(), 1001);
    // Both buttons are locked while the request is pending, so a second press cannot queue twice.
    EXPECT_FALSE(Usable("ReadyButton"));
    EXPECT_FALSE(Usable("ExitButton"));

    // A five-against-five room still shows three heads a side; a member not ready has no sign.
    lobby::MatchWaitConfirmRes found;
    found.set_roomid(9);
    found.set_teamnumber(5);
    for (int i = 0; i < 5; ++i) {
        lobby::TeaMemberInfoRes* m = found.add_teamemberinfolist1();
        // The first member is the player under the name Anne; the others get ids 91 to 94, apart
        // from the rivals' 80 to 84.
        m->set_roleid(i == 0 ? 5001 : 90 + i);
        m->set_rolename(i == 0 ? "Anne" : "mate" + std::to_string(i));
        // Only mate1 is not ready, which is why that head alone lacks the "+" in the expected
        // string.
        m->set_isready(i != 1);
        lobby::TeaMemberInfoRes* r = found.add_teamemberinfolist2();
        r->set_roleid(80 + i);
        r->set_rolename("rival" + std::to_string(i));
        r->set_isready(true);
    }
    // Seen when the room record is filled: the battle scene loads right after and takes the window.
    std::string seen;
    // The listener writes to a local by reference, so the push that triggers it has to happen
    // inside this test.
    Root().GetInstance<UpdateRoomInfoSignal>()->AddListener([&] {
        seen = Heads(Room().Team_1) + " " + Heads(Room().Team_2) + " " +
               TextOf("LobbyUI", "ReadyButton/Button/Text") + (Usable("ReadyButton") ? " ready" : "") +
               (Usable("ExitButton") ? " exit" : "");
    });
    Push(322, found);
    // Members 3 and 4 of each side are absent. ReadyButton now reads "ready" and is the only one
    // of the two that can be pressed.
    EXPECT_EQ(seen, "[Anne+][mate1][mate2+] [rival0+][rival1+][rival2+] 准  备 ready");
}

TEST_F(RoomLobbyTest, WithoutALoginAllHeadsStartEmptyAndAFailedMatchFreesTheButtons) {
    // Cleared before Enter, because the first head is filled when the window opens.
    Root().GetInstance<RoleInformation>()->accountId = 0;
    Enter();
    EXPECT_EQ(Heads(Room().Team_1), "[][][]");
    ASSERT_TRUE(Click("LobbyUI", "ExitButton/Button"));
    // An empty reply with an error text stands for a refused match; it must unlock the button and
    // leave the text in the log.
    Answer<lobby::QiuckMatchReq>(lobby::QiuckMatchRes(), "no room");
    EXPECT_TRUE(Usable("ExitButton"));
    EXPECT_TRUE(log_.Has(LogType::Log, std::string(ReplyWatch::kFailed) + "no room"))
        << "no message panel in this scene: the log has it";
}

// Hands the replies straight to the mediator's methods, with no network in between, and reads the
// heads and team lists after them.
TEST_F(RoomLobbyTest, TheOldTeamRepliesFillAndEmptyHeadsByUserId) {
    Enter();
    lobby::TeamInfoListReq teams;
    teams.add_teamuserlist1()->set_userid(7);
    teams.add_teamuserlist2()->set_userid(8);
    Room().SetTeamList(IResponseBase(teams));
    lobby::UserInfoRes seven;
    seven.set_id(7);
    seven.set_name("Ned");
    Room().SetUserInfo(IResponseBase(seven));
    // The same user is set twice on purpose: it fills two heads, which lets the quit below show
    // that just the first one is emptied.
    Room().SetUserInfo(IResponseBase(seven));
    EXPECT_EQ(Heads(Room().Team_1), "[Anne][Ned][Ned]");
    lobby::TeamUserQuitRes quit;
    quit.set_userid(7);
    // Team id 0 is the row Team_1 and id 1 is Team_2, so user 9 joins the list that already holds
    // 8.
    quit.set_teamid(0);
    Room().TeamUserQuit(IResponseBase(quit));
    EXPECT_EQ(Heads(Room().Team_1), "[Anne][][Ned]") << "only the first head of that user";
    lobby::TeamUserRes joined;
    joined.set_userid(9);
    joined.set_teamid(1);
    Room().UpdateTeamUserInfo(IResponseBase(joined));
    EXPECT_EQ(Room().TeamNumber_2, (std::vector<int>{8, 9}));
    EXPECT_EQ(Room().UpdateTeamIndex, 1);
}

}  // namespace
}  // namespace naval
