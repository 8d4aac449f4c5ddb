// A scripted harbour session against the Python test lobby, headless: from
// the connect through the tutorial, the harbour's chat, upgrade and tavern,
// a quick match into the battle scene and back, asserting the order of the
// lobby signals.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "lobby/commands/LobbyCommandsTestSupport.h"
#include "lobby/commands/LobbySignals.h"
#include "lobby/net/LobbyTestPeer.h"
#include "lobby/net/MqttClient.h"

namespace naval {
namespace {

using Clock = std::chrono::steady_clock;

class LobbySessionTest : public testing::LobbyAppFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    // Frames on real time (the lobby answers in real time), game time at most 0.1 s a frame.
    template <class Pred>
    bool RunUntil(Pred pred, double realSeconds = 10.0) {
        const auto end = Clock::now() + std::chrono::duration<double>(realSeconds);
        auto last = Clock::now();
        while (!pred()) {
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = Clock::now();
            Frame(std::min(0.1f, std::chrono::duration<float>(now - last).count()));
            last = now;
        }
        return true;
    }

    template <class S>
    void Record(const char* name) {
        Root().GetInstance<S>()->AddBoxedListener([this, name](const ArgList&) { seen.push_back(name); });
    }
    void RecordAll() {
        Record<LoginRequestSignal>(">Login");
        Record<LoginResponseSignal>("<Login");
        Record<CreateRoleRequestSignal>(">CreateRole");
        Record<CreateRoleResponseSignal>("<CreateRole");
        Record<SelectRoleRequestSignal>(">SelectRole");
        Record<SelectRoleResponseSignal>("<SelectRole");
        Record<JoinChatRequestSignal>(">JoinChat");
        Record<JoinChatResponseSignal>("<JoinChat");
        Record<LeaveChatRequestSignal>(">LeaveChat");
        Record<LeaveChatResponseSignal>("<LeaveChat");
        Record<SendChatResponseSignal>("<SendChat");
        Record<AddChatContentSignal>("ChatLine");
        Record<SetNoviceStatusResponseSignal>("<SetNoviceStatus");
        Record<BuildUpgradeResponseSignal>("<BuildUpgrade");
        Record<CrewDataResponseSignal>("<CrewData");
        Record<CrewRefreshResponseSignal>("<CrewRefresh");
        Record<CrewAddResponseSignal>("<CrewAdd");
        Record<CrewUpdateResponseSignal>("<CrewUpdate");
        Record<CrewRemoveResponseSignal>("<CrewRemove");
        Record<QiuckMatchResponseSignal>("<QiuckMatch");
        Record<ShowMatchNumberSignal>("MatchNumber");
        Record<MatchWaitConfirmResponseSignal>("<MatchWaitConfirm");
        Record<GameOverRequestSignal>(">GameOver");
        Record<GameOverResponseSignal>("<GameOver");
        Record<LobbyErrorSignal>("error");
        Root().GetInstance<LoadSceneSignal>()->AddListener(
            [this](const std::string& s, const bool&, const FInt&) { seen.push_back("load " + s); });
    }
    static bool BattleContextUp() {
        Context* root = Context::FirstContext();
        if (root == nullptr || root->children().empty()) return false;
        auto* c = dynamic_cast<SignalContext*>(root->children().back());
        return c != nullptr && c->contextName() == "BattleContext";
    }
    std::string Trail() const {
        std::string t;
        for (const std::string& s : seen) t += s + " ";
        for (const std::string& m : log_.Messages()) t += "\n  log: " + m;
        return t;
    }
    bool Seen(const std::string& what) const {
        return std::find(seen.begin(), seen.end(), what) != seen.end();
    }
    // Sends a request and waits for its response signal.
    template <class ReqS, class Req>
    bool Ask(const Req& req, const std::string& answer) {
        const auto before = std::count(seen.begin(), seen.end(), answer);
        return MvcsManager::Instance()->Dispatch<ReqS>(IRequestBase(req)) &&
               RunUntil([&] { return std::count(seen.begin(), seen.end(), answer) > before; });
    }

    testing::LobbyTestPeer peer{GetParam()};
    std::vector<std::string> seen;
};

TEST_P(LobbySessionTest, FromConnectToTheBattleAndBackToTheHarbour) {
    ASSERT_TRUE(peer.ready()) << "test lobby did not start";
    const std::string transport = GetParam();
    StartGame(false, [&](NetworkScript& n) {
        n.SocketType = transport == "tcp"  ? ESocket::TCP
                       : transport == "ws" ? ESocket::WebSocket
                                           : ESocket::Mqtt;
        n.ServerPorts[static_cast<std::size_t>(n.SocketType)] = peer.port();
        n.SetDevID("session-" + std::to_string(::getpid()) + "-" + transport);
    });
    RecordAll();

    // Connect, login with a new device: a role is created with a generated
    // name, selected, world chat joined; the new role goes to the tutorial.
    ASSERT_TRUE(MvcsManager::Instance()->Dispatch<ConnectServerRequestSignal>());
    ASSERT_TRUE(RunUntil([&] { return Seen("<JoinChat") && ActiveScene() == "NoviceGuide"; }))
        << Trail() << " in " << ActiveScene();
    // A response signal's command runs first, so a follow-up request goes out before the reply is seen.
    EXPECT_EQ(seen, (std::vector<std::string>{">Login", ">CreateRole", "<Login", ">SelectRole", "<CreateRole",
                                              ">JoinChat", "load NoviceGuide", "<SelectRole", "<JoinChat"}));
    EXPECT_TRUE(Role().HasRole());
    EXPECT_FALSE(Role().RoleName().empty());
    EXPECT_TRUE(Role().inWorldChat);

    // The tutorial ends (reported twice, sent once); back to the harbour.
    EXPECT_TRUE(SendNoviceDone());
    EXPECT_FALSE(SendNoviceDone());
    ASSERT_TRUE(RunUntil([&] { return Seen("<SetNoviceStatus"); }));
    MvcsManager::Instance()->LoadScene("MainIslands", false, FInt::One);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "MainIslands" && UIManager::Instance(); }))
        << Trail() << " in " << ActiveScene();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ">JoinChat"), 1);  // still in the room

    // World chat: the line comes back as a push to everyone in the room.
    seen.clear();
    lobby::SendChatReq say;
    say.set_roomname("WorldChannel");
    say.set_content("ahoy");
    ASSERT_TRUE(Ask<SendChatRequestSignal>(say, "ChatLine"));

    lobby::BuildUpgradeReq build;
    build.set_buildid(1);
    ASSERT_TRUE(Ask<BuildUpgradeRequestSignal>(build, "<BuildUpgrade"));

    // The tavern: listed, refreshed, a sailor hired, put on a post and dismissed after taking him down.
    ASSERT_TRUE(Ask<CrewDataRequestSignal>(lobby::CrewDataReq(), "<CrewData"));
    ASSERT_TRUE(Ask<CrewRefreshRequestSignal>(lobby::CrewRefreshReq(), "<CrewRefresh"));
    lobby::CrewAddReq hire;
    hire.set_index(1);
    std::optional<lobby::CrewAddRes> hired;
    Root().GetInstance<CrewAddResponseSignal>()->AddOnce([&](const IResponseBase& r) {
        if (const auto* res = r.As<lobby::CrewAddRes>()) hired = *res;
    });
    ASSERT_TRUE(Ask<CrewAddRequestSignal>(hire, "<CrewAdd"));
    ASSERT_TRUE(hired);
    EXPECT_EQ(Role().info.coin(), hired->coin());
    lobby::CrewUpdateReq post;
    post.set_crewid(hired->addcrewid());
    post.set_index(1);
    ASSERT_TRUE(Ask<CrewUpdateRequestSignal>(post, "<CrewUpdate"));
    post.set_crewid(-1);
    ASSERT_TRUE(Ask<CrewUpdateRequestSignal>(post, "<CrewUpdate"));
    lobby::CrewRemoveReq dismiss;
    dismiss.set_crewid(hired->addcrewid());
    ASSERT_TRUE(Ask<CrewRemoveRequestSignal>(dismiss, "<CrewRemove"));

    // A quick match: the waiting count, then the match push into the battle scene.
    lobby::QiuckMatchReq match;
    match.set_roomtype(1);
    match.set_shipid(1);
    ASSERT_TRUE(MvcsManager::Instance()->Dispatch<QiuckMatchRequestSignal>(IRequestBase(match)));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "GameScene3" && BattleContextUp(); }));
    EXPECT_EQ(Room().RoomId(), 4'000'000'000u);
    EXPECT_EQ(Room().MyPlayerId(), Role().info.roleid());
    EXPECT_EQ(Room().TeamMemberInfoList1().size(), 1u);
    EXPECT_EQ(Room().TeamMemberInfoList2().size(), 1u);
    EXPECT_EQ(Room().GetTeaMemberInfo(Role().info.roleid())->Attribute, std::vector<std::string>{"1:5"});
    EXPECT_FALSE(Role().inWorldChat);

    // The battle's result is reported; back in the harbour world chat is joined again.
    lobby::GameOverReq over;
    over.set_iswin(1);
    // The test lobby pays only a report whose verification text repeats its step count and result.
    over.set_result(1);
    over.set_stepcount(120);
    over.set_verifydata("1:120:1:0123456789abcdef");
    ASSERT_TRUE(Ask<GameOverRequestSignal>(over, "<GameOver"));
    MvcsManager::Instance()->LoadScene("MainIslands", false, FInt::One);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "MainIslands" && Role().inWorldChat; }));

    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "<SendChat",   "ChatLine",          "<BuildUpgrade",    "<CrewData",       "<CrewRefresh",
                  "<CrewAdd",    "<CrewUpdate",       "<CrewUpdate",      "<CrewRemove",     "<QiuckMatch",
                  "MatchNumber", "<MatchWaitConfirm", ">LeaveChat",       "load GameScene3", "<LeaveChat",
                  ">GameOver",   "<GameOver",         "load MainIslands", ">JoinChat",       "<JoinChat"}));
}

// The lobby knows a device only by the keyed hash of its identifier: the login carries it (the
// test lobby prints every login's device id), the same identifier logs in to the same account and
// another to another; no log line holds the identifier, the hash or the MQTT client id made of it.
TEST_P(LobbySessionTest, TheLobbyKnowsTheDeviceByItsKeyedHashAndNoLogNamesIt) {
    ASSERT_TRUE(peer.ready()) << "test lobby did not start";
    const std::string transport = GetParam();
    const std::string raw = "c0ffee" + std::to_string(::getpid()) + transport + "0123456789abcdef0123456789";
    const std::string other = "beef" + raw;
    StartGame(false, [&](NetworkScript& n) {
        n.SocketType = transport == "tcp"  ? ESocket::TCP
                       : transport == "ws" ? ESocket::WebSocket
                                           : ESocket::Mqtt;
        n.ServerPorts[static_cast<std::size_t>(n.SocketType)] = peer.port();
        n.SetDevID(raw);
    });
    RecordAll();
    const std::string identity = net->Identity();
    auto logIn = [&] {
        seen.clear();
        return MvcsManager::Instance()->Dispatch<ConnectServerRequestSignal>() &&
               RunUntil([&] { return Seen("<SelectRole"); });
    };

    ASSERT_TRUE(logIn()) << Trail();
    EXPECT_EQ(peer.ReadLine(), "LOGIN " + identity + "\n");
    EXPECT_TRUE(Seen(">CreateRole"));
    const std::int64_t firstRole = Role().info.roleid();
    if (transport == "mqtt") {
        const auto* mqtt = dynamic_cast<const MqttClient*>(net->client());
        ASSERT_NE(mqtt, nullptr);
        EXPECT_EQ(mqtt->deviceId(), identity.substr(0, 20));
    }

    // The same device again: the same account and role.
    ASSERT_TRUE(logIn()) << Trail();
    EXPECT_EQ(peer.ReadLine(), "LOGIN " + identity + "\n");
    EXPECT_FALSE(Seen(">CreateRole"));
    EXPECT_EQ(Role().info.roleid(), firstRole);

    // Another device: another identity, a new account.
    net->SetDevID(other);
    const std::string otherIdentity = net->Identity();
    ASSERT_NE(otherIdentity, identity);
    ASSERT_TRUE(logIn()) << Trail();
    EXPECT_EQ(peer.ReadLine(), "LOGIN " + otherIdentity + "\n");
    EXPECT_TRUE(Seen(">CreateRole"));
    EXPECT_NE(Role().info.roleid(), firstRole);

    for (const std::string& line : log_.Messages()) {
        for (const std::string& secret : {raw, other, identity, otherIdentity}) {
            EXPECT_EQ(line.find(secret.substr(0, 20)), std::string::npos) << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, LobbySessionTest, ::testing::Values("tcp", "ws", "mqtt"));

}  // namespace
}  // namespace naval
