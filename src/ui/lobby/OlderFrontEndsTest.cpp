// The front ends that no scene of the game loads: the login panel, the older
// lobby window and the room lobby, each in a scene of its own.

#include <gtest/gtest.h>

#include "app/contexts/LoginBootstrap.h"
#include "app/contexts/NewLobbyBootstrap.h"
#include "ui/lobby/NewLobbyUIMediator.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

class OlderFrontEndsTest : public testing::HarbourFixture {
  protected:
    template <class Bootstrap>
    void EnterScene(const std::string& name, const std::string& window) {
        engine_.sceneManager().RegisterScene(name, [name](Scene&) {
            GameObject::Create("Camera_Main")->AddComponent<Camera>()->mainCamera = true;
            GameObject::Create(name)->AddComponent<Bootstrap>();
        });
        MvcsManager::Instance()->LoadScene(name, false, FInt::One);
        ASSERT_TRUE(FramesUntil([&] {
            return ActiveScene() == name && UIManager::Instance() && Windows().IsOpen(window);
        })) << name
            << " did not open " << window;
        Tick();
    }
};

TEST_F(OlderFrontEndsTest, TheLoginPanelConnectsOnAPressAndShowsEveryOutcome) {
    LogIn();
    EnterScene<LoginBootstrap>("LoginScene", "LoginPanel");
    EXPECT_EQ(TextOf("LoginPanel", "Tip"), "请登录……");
    const testing::FakeTransport* before = transport;
    ASSERT_TRUE(Click("LoginPanel", "Button"));
    EXPECT_TRUE(log_.Has(LogType::Log, "Login============="));
    ASSERT_TRUE(FramesUntil([&] { return TextOf("LoginPanel", "Tip") == "连接成功"; }))
        << TextOf("LoginPanel", "Tip");
    EXPECT_NE(transport, before) << "every press starts another connect";
    lobby::LoginRes login;
    login.set_accountid(12);
    login.add_allroles()->set_roleid(1);
    login.add_allroles()->set_roleid(2);
    Answer<lobby::LoginReq>(login);
    EXPECT_TRUE(log_.Has(LogType::Log, "LoginRes id:12  Roles:2"));
    Dispatch<ConnectServerResponseSignal>(false);
    EXPECT_EQ(TextOf("LoginPanel", "Tip"), "连接失败");
}

class NewLobbyTest : public OlderFrontEndsTest {
  protected:
    void SetUp() override {
        LogIn();
        EnterScene<NewLobbyBootstrap>("NewLobby", "NewLobbyUI");
    }
    bool Active(const std::string& path) {
        GameObject* go = Find("NewLobbyUI", path);
        return go != nullptr && go->activeSelf();
    }
    NewLobbyUIMediator& Lobby() {
        return *dynamic_cast<NewLobbyUIMediator*>(Windows().GetUIState("NewLobbyUI")->UIWindowMediator);
    }
};

TEST_F(NewLobbyTest, ConnectedItShowsTheRoleAndTheStoredNoticeAsPlainText) {
    EXPECT_FALSE(Active("LoginLoading")) << "the socket is open: no connect";
    EXPECT_EQ(TextOf("NewLobbyUI", "LeftTop/Text"), "Anne");
    EXPECT_EQ(TextOf("NewLobbyUI", "Right/Content"), "Welcome");
    EXPECT_FALSE(Active("PlayerIdeaView"));
    EXPECT_FALSE(TextOf("NewLobbyUI", "RightTop/Text").empty());
}

TEST_F(NewLobbyTest, TheMatchButtonQueuesCountsAndLeavingTheWaitLeavesTheQueue) {
    ASSERT_TRUE(Click("NewLobbyUI", "Centre/StartButton"));
    const auto sent = Sent<lobby::QiuckMatchReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].roomtype(), 1);
    EXPECT_EQ(sent[0].shipid(), 1001);
    EXPECT_TRUE(Active("Timer"));
    EXPECT_TRUE(Active("Centre/pipeizhong"));
    EXPECT_FALSE(Active("Centre/pipeiduixian"));
    lobby::QiuckMatchRes accepted;
    accepted.set_teamnum(3);
    Answer<lobby::QiuckMatchReq>(accepted);
    EXPECT_EQ(TextOf("NewLobbyUI", "Top/Title"), "匹配:3V3");
    // The dots: one, two, three, none, every second.
    std::string dots;
    for (int s = 0; s < 5; ++s) {
        Seconds(1.0f);
        dots += std::to_string(Active("Centre/pipeizhong_dian1") + Active("Centre/pipeizhong_dian2") +
                               Active("Centre/pipeizhong_dian3"));
    }
    EXPECT_EQ(dots, "12301");
    Seconds(4.2f);  // 9.2 s in all
    EXPECT_EQ(TextOf("NewLobbyUI", "Top/TimerText"), "00:09");
    Seconds(61.0f);
    EXPECT_EQ(TextOf("NewLobbyUI", "Top/TimerText"), "01:10");

    ASSERT_TRUE(Click("NewLobbyUI", "Timer/CloseButton"));
    EXPECT_EQ(Sent<lobby::ExitMatchReq>().size(), 1u) << "leaving the wait leaves the queue";
    EXPECT_FALSE(Active("Timer"));
    EXPECT_FALSE(Active("Centre/pipeizhong_dian1"));
}

TEST_F(NewLobbyTest, ChatLinesArePlainAndBoundedAndFeedbackIsSentFromItsPanel) {
    for (std::size_t i = 0; i < NewLobbyUIMediator::kMaxLines + 5; ++i) {
        lobby::ReceiveChatRes line;
        line.set_rolename("<b>Eve</b>");
        line.set_content(std::to_string(i));
        Push(506, line);
    }
    EXPECT_EQ(Lobby().lines().size(), NewLobbyUIMediator::kMaxLines);
    EXPECT_EQ(Lobby().lines().front(), "<b>Eve</b>:5");
    EXPECT_FALSE(Find("NewLobbyUI", "LeftBottom/ConentText")->GetComponent<Text>()->supportRichText());

    ASSERT_TRUE(UiDriver::Type(Find("NewLobbyUI", "LeftBottom/Input"), "Replay"));
    ASSERT_TRUE(Click("NewLobbyUI", "LeftBottom/SendButton"));
    ASSERT_EQ(Sent<lobby::SendChatReq>().size(), 1u) << "a chat line without the developer setting";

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

TEST_F(NewLobbyTest, AFailedConnectShowsTheLossBoxAndASuccessAsksForTheNotice) {
    Dispatch<ConnectServerResponseSignal>(false);
    Tick();
    EXPECT_TRUE(Open("NetLossbox"));
    const std::size_t notices = Sent<lobby::SystemStatementReq>().size();
    Dispatch<ConnectServerResponseSignal>(true);
    Tick();
    EXPECT_FALSE(Windows().IsLoad("NetLossbox"));
    EXPECT_FALSE(Active("LoginLoading"));
    EXPECT_EQ(Sent<lobby::SystemStatementReq>().size(), notices + 1);
    lobby::SystemStatementRes notice;
    notice.set_content("a b\\nc");
    Answer<lobby::SystemStatementReq>(notice);
    EXPECT_EQ(TextOf("NewLobbyUI", "Right/Content"), "a\u3000b\nc");
}

}  // namespace
}  // namespace naval
