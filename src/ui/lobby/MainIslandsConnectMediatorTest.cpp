// The harbour's connection window: the connect it starts, its spinner, the
// lost-connection box and the notice after a connect.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "lobby/commands/OtherCommands.h"
#include "platform/engine/Transform.h"
#include "ui/lobby/MainIslandsConnectMediator.h"
#include "ui/lobby/MatchWaitingView.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

// Adds helpers for the connection window to the shared harbour fixture: the loading object, the
// spinner's angle, the live mediator and a count of connect requests.
class MainIslandsConnectTest : public testing::HarbourFixture {
  protected:
    GameObject* LoadingObj() { return Find("MainIslandsConnect", "LoadingObj"); }
    float SpinnerAngle() {
        GameObject* tip = GameObject::FindIncludingInactive("LoadingTip");
        // A missing tip gives -1, which cannot pass for a real angle between 0 and 360.
        return tip ? tip->transform()->eulerAngles().z : -1.0f;
    }
    MainIslandsConnectMediator* Connector() {
        // Fetched anew on each call, as a scene change may replace the window.
        return dynamic_cast<MainIslandsConnectMediator*>(
            Windows().GetUIState("MainIslandsConnect")->UIWindowMediator);
    }
    int ConnectRequests() const { return connectRequests; }
    void CountConnectRequests() {
        // Counts from the moment it is called, so earlier requests are left out.
        Root().GetInstance<ConnectServerRequestSignal>()->AddListener([this] { ++connectRequests; });
    }
    int connectRequests = 0;
};

// Follows a slow connect from the spinner through the login to the chosen role, checking which
// window is open at each stage.
TEST_F(MainIslandsConnectTest, TheSpinnerTurnsWhileConnectingThenLoginAndRoleSelectionCloseTheLoginWindow) {
    // A transport that takes a while: the connect is still running for a few frames.
    StartGame(true, [this](NetworkScript& n) {
        n.SetTransportFactory([this](ESocket) {
            auto t = std::make_unique<testing::FakeTransport>();
            // Neither open nor failed, which holds the attempt in progress until the test changes
            // these flags.
            t->open = false;
            t->connecting = true;
            // The caller takes ownership of the transport; the raw pointer lets the test complete
            // the connect later.
            transport = t.get();
            return t;
        });
    });
    ASSERT_TRUE(Open("LoginWindow"));
    ASSERT_NE(LoadingObj(), nullptr);
    EXPECT_TRUE(LoadingObj()->activeSelf());
    // 40 degrees every 0.1 s in the negative sense, from where the last attempt left it.
    const float z0 = Connector()->z;
    // Three steps of 0.1 s give 3 x 40 = 120 degrees.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Connector()->z, z0 - 120.0f);
    // z runs negative while the transform may report a positive angle. Adding ten full turns makes
    // both positive before fmod: -120 becomes 3480, which leaves 240.
    EXPECT_NEAR(std::fmod(SpinnerAngle() + 3600.0f, 360.0f), std::fmod(Connector()->z + 3600.0f, 360.0f),
                0.01f);

    // The connect now succeeds, and the sent login request shows that the client has noticed.
    transport->connecting = false;
    transport->open = true;
    ASSERT_TRUE(FramesUntil([&] { return !Sent<lobby::LoginReq>().empty(); }));
    // One more frame before looking at the windows.
    Tick();
    EXPECT_FALSE(LoadingObj()->activeSelf());
    const float stopped = Connector()->z;
    // As long as the wait above, in which the running spinner made three steps.
    Seconds(0.3f);
    EXPECT_EQ(Connector()->z, stopped) << "the spinner stops with the connect";
    EXPECT_TRUE(Open("Notice")) << "no statement yet: the notice opens";

    lobby::LoginRes login;
    login.set_accountid(9);
    login.add_allroles()->set_roleid(5001);
    Answer<lobby::LoginReq>(login);
    lobby::SelectRoleRes selected;
    *selected.mutable_roleinfores() = testing::HarbourRole();
    // The login window closes once the role is selected, not at the connect itself.
    Answer<lobby::SelectRoleReq>(selected);
    EXPECT_FALSE(Windows().IsLoad("LoginWindow"));
}

// Checks that a failure shows one box, keeps the buildings blocked and starts no connect until the
// player presses retry.
TEST_F(MainIslandsConnectTest, AFailedConnectOpensTheLossBoxAndGatesTheBuildingsUntilRetry) {
    LogIn();
    // Counting starts after the login, so its own connect is not included.
    CountConnectRequests();
    // The failure is dispatched directly; the transport itself is not touched.
    Dispatch<ConnectServerResponseSignal>(false);
    Tick();
    ASSERT_TRUE(Open("NetLossbox"));
    EXPECT_FALSE(LoadingObj()->activeSelf());
    EXPECT_FALSE(Menu().connectNet());
    EXPECT_EQ(ConnectRequests(), 0) << "in the harbour only the box retries";
    // No retry of its own takes the box away: it stays, with its buttons, until the player acts.
    const int lost = transportsMade;
    // Long enough for a hidden automatic retry to show up in the request or transport count.
    Seconds(5.0f);
    EXPECT_TRUE(Open("NetLossbox"));
    EXPECT_EQ(ConnectRequests(), 0);
    EXPECT_EQ(transportsMade, lost) << "no connect behind the box";

    // A second failure shows the same box again.
    Dispatch<ConnectServerResponseSignal>(false);
    Tick();
    // Counts the name in the window list, since an is-open check would not reveal a duplicate.
    const auto names = Windows().windowNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "NetLossbox"), 1);

    // Taken right before the press, so the difference belongs to the retry alone.
    const int before = transportsMade;
    ASSERT_TRUE(Click("NetLossbox", "Panel/ReTry"));
    // Checked before the next frame: the press itself dispatches the request.
    EXPECT_EQ(ConnectRequests(), 1);
    Tick();
    // The request's Login state closed the box and opened the gate again.
    EXPECT_FALSE(Windows().IsLoad("NetLossbox"));
    EXPECT_TRUE(Menu().connectNet());
    EXPECT_EQ(transportsMade, before + 1) << "a new connect";
    EXPECT_EQ(Sent<lobby::LoginReq>().size(), 1u) << "connected again, logging in";
}

TEST_F(MainIslandsConnectTest,
       AReconnectClosesTheMatchWaitingWindowAndTheNoticeOpensOnlyUntilAStatementCame) {
    LogIn();
    // A precondition: the login has already brought the statement, otherwise the notice would
    // rightly open below.
    ASSERT_TRUE(SystemStatementResponseCommand::isGotSystemStatement);
    ASSERT_FALSE(Windows().IsLoad("Notice")) << "closed by nobody yet";
    Windows().OpenWindow<MatchWaitingView>();
    Tick();
    ASSERT_TRUE(Open("MatchWaiting"));
    // A success without a preceding loss, so just the waiting window has to go.
    Dispatch<ConnectServerResponseSignal>(true);
    Tick();
    EXPECT_FALSE(Windows().IsLoad("MatchWaiting"));
    EXPECT_FALSE(Windows().IsLoad("Notice")) << "the statement came already this run";
}

// Covers the branch of CallConnectServer in which the socket is already open when the window
// registers.
TEST_F(MainIslandsConnectTest, BackInTheHarbourWithTheSocketOpenNoConnectStartsAndTheRoleIsShownAtOnce) {
    LogIn();
    CountConnectRequests();
    // Compared after the reload, to show that no second login is sent.
    const std::size_t logins = Sent<lobby::LoginReq>().size();
    MvcsManager::Instance()->LoadScene("MainIslands", false, FInt::One);
    // The manager can be null while the scenes change, so it is tested before Windows() is used.
    ASSERT_TRUE(
        FramesUntil([&] { return UIManager::Instance() != nullptr && Windows().IsLoad("MainIslands"); }));
    Tick();
    EXPECT_EQ(ConnectRequests(), 0);
    EXPECT_EQ(Sent<lobby::LoginReq>().size(), logins);
    EXPECT_FALSE(LoadingObj()->activeSelf());
    EXPECT_FALSE(Windows().IsLoad("LoginWindow")) << "closed by the islands window: the role is known";
    // The name is there without a new role reply, so it comes from data kept across the scene
    // change.
    EXPECT_EQ(TextOf("MainIslands", "NormalModeObj/Role/UserName"), "Anne");
}

TEST_F(MainIslandsConnectTest, WithoutALobbyClientAConnectIsAskedForAsForAClosedSocket) {
    // Loads the scene directly instead of going through StartGame or LogIn.
    engine_.sceneManager().LoadScene(AppScenes::kMainScene);
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "MainIslands" && UIManager::Instance(); }));
    Tick();
    // The log line comes from the Login state, which shows that the request was dispatched and
    // heard by the mediator's own listener.
    EXPECT_TRUE(log_.Has(LogType::Log, "state : Login"));
    // Nothing answers the request here, so the loading display stays up.
    EXPECT_TRUE(LoadingObj()->activeSelf());
}

}  // namespace
}  // namespace naval
