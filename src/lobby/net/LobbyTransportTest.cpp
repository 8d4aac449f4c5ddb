// The lobby client against the Python test lobby over each transport: the main
// path from connect to the match push, time-outs with reconnect, and a server
// that misbehaves in every way it knows.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "lobby/net/LobbyTestPeer.h"
#include "lobby/net/LobbyTestSupport.h"
#include "lobby/net/MqttClient.h"
#include "lobby/net/NetworkScript.h"
#include "lobby/net/messages/LobbyMessages.pb.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using namespace naval::lobby;
using Clock = std::chrono::steady_clock;

// "tcp", "ws", "mqtt", each optionally with "-json" for JSON bodies.
std::string Transport(const std::string& param) {
    // Without a dash, find returns npos and substr keeps the whole text: "tcp" stays "tcp", and
    // "ws-json" becomes "ws".
    return param.substr(0, param.find('-'));
}
bool IsJson(const std::string& param) {
    return param.find("-json") != std::string::npos;
}

// Game time runs this much faster than real time, so 3 s time-outs take 0.75 s.
constexpr float kSpeed = 4.0f;

// Each test gets its own lobby process handle, engine and client. Nothing moves by itself:
// replies, pushes and time-outs are seen only while RunUntil ticks the engine, so every wait in
// these tests goes through it, mostly by way of ConnectNow and Ask.
class LobbyTransportTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(peer.ready()) << "test lobby did not start";
        const std::string t = Transport(GetParam());
        net->SocketType = t == "tcp" ? ESocket::TCP : t == "ws" ? ESocket::WebSocket : ESocket::Mqtt;
        net->ProcessorStream = IsJson(GetParam()) ? EProcessor::Json : EProcessor::Protobuf;
        net->Server = EServerIpList::Local;
        // The port table is indexed by the transport's enum value, so the type must be set first;
        // for MQTT this fills slot 2.
        net->ServerPorts[static_cast<std::size_t>(net->SocketType)] = peer.port();
        net->SetEvents(&events);
        // A time-out only asks for a reconnect through the events. Without this hook the request
        // would be counted and no new connection would follow.
        events.onReconnect = [this] { net->Connect(); };
        engine.Tick(0.0f);
        static int serial = 0;
        // Process id, a serial that keeps counting across tests, and the parameter make the id
        // unique, so a login starts from an account without roles. It stays the same within one
        // test, which is how a later login finds the same account.
        deviceId = "t" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + "-" + GetParam();
        net->SetDevID(deviceId);
        // Taken last, so that the time spent on setup does not count as elapsed in the first tick.
        last = Clock::now();
    }

    template <class Pred>
    bool RunUntil(Pred pred, double realSeconds = 5.0) {
        // The deadline is in real time, so a stuck test ends even if game time stands still. A
        // condition that already holds returns true without a tick; running out of time returns
        // false and leaves the verdict to the caller.
        const auto end = Clock::now() + std::chrono::duration<double>(realSeconds);
        while (!pred()) {
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = Clock::now();
            // Game time advances by four times the real time since the last tick, capped at 0.3 s.
            // A 10 ms gap gives 0.04 s; a 200 ms stall would give 0.8 s but counts as 0.3 s, so a
            // slow machine does not trip several time-outs' worth of time in one step.
            engine.Tick(std::min(0.3f, kSpeed * std::chrono::duration<float>(now - last).count()));
            last = now;
        }
        return true;
    }
    bool ConnectNow() {
        // Counted before Connect, since the result may be recorded from another thread at any
        // moment after it. Waiting for growth keeps an earlier connection's result from being
        // taken for this one.
        const std::size_t before = events.Connects().size();
        net->Connect();
        return RunUntil([&] { return events.Connects().size() > before; }) && events.Connects().back();
    }

    // Sends a request and waits for its reply record.
    template <class Res>
    std::optional<Res> Ask(const google::protobuf::Message& request, double realSeconds = 3.0) {
        std::optional<Res> got;
        net->Request(request, [&got](const Response& r) { got = r.Parse<Res>(); });
        // The result of the wait is not needed: an empty optional already says that no reply came.
        // Three real seconds are up to 12 s of game time, so the request's own 3 s time-out falls
        // well inside the wait.
        RunUntil([&] { return got.has_value(); }, realSeconds);
        return got;
    }
    void Cue(const std::string& text) {
        SendChatReq chat;
        chat.set_roomname("WorldChannel");
        chat.set_content(text);
        // Waiting for the chat reply makes sure the lobby has taken the cue before the next
        // request goes out. A failed assertion leaves only this function; the calling test runs
        // on.
        ASSERT_TRUE(Ask<SendChatRes>(chat)) << text;
    }
    void MainPath();
    std::optional<LoginRes> Login() {
        LoginReq login;
        login.set_deviceid(deviceId);
        login.set_version("0.1.0");
        return Ask<LoginRes>(login);
    }

    testing::LogCapture log;
    testing::LobbyTestPeer peer{Transport(GetParam()), IsJson(GetParam())};
    ManualClock clock;
    Engine engine{EngineConfig{"data", {}, &clock}};
    NetworkScript* net = GameObject::Create("Network")->AddComponent<NetworkScript>();
    testing::RecordingLobbyEvents events;
    std::string deviceId;
    Clock::time_point last;
};

TEST_P(LobbyTransportTest, FromConnectToTheMatchPush) {
    MainPath();
}

// A method rather than a test body, so the Protobuf and JSON suites can run the same steps. The
// order matters: each step uses the account, role or chat room set up before it.
void LobbyTransportTest::MainPath() {
    ASSERT_TRUE(ConnectNow());
    const auto login = Login();
    ASSERT_TRUE(login);
    EXPECT_GT(login->accountid(), 0);
    EXPECT_EQ(login->allroles_size(), 0);

    CreateRoleReq create;
    create.set_rolename("Captain");
    const auto created = Ask<CreateRoleRes>(create);
    ASSERT_TRUE(created);
    SelectRoleReq select;
    select.set_serverid(created->roleinfores().serverid());
    select.set_roleid(created->roleinfores().roleid());
    const auto selected = Ask<SelectRoleRes>(select);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->roleinfores().rolename(), "Captain");
    EXPECT_EQ(selected->roleinfores().building_size(), 2);

    // Logging in again lists the role.
    const auto again = Login();
    ASSERT_TRUE(again);
    ASSERT_EQ(again->allroles_size(), 1);
    EXPECT_EQ(again->allroles(0).rolename(), "Captain");

    JoinChatReq join;
    join.set_roomname("WorldChannel");
    const auto joined = Ask<JoinChatRes>(join);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->roomname(), "WorldChannel");
    EXPECT_GE(joined->usercount(), 1);

    SendChatReq chat;
    chat.set_roomname("WorldChannel");
    // The non-ASCII characters check that UTF-8 text survives both body encodings and the way back
    // as a push.
    chat.set_content("ahoy 你好");
    ASSERT_TRUE(Ask<SendChatRes>(chat));
    // The push is a separate frame from the reply to SendChatReq and may come after it, so it
    // needs a wait of its own.
    ASSERT_TRUE(RunUntil([&] { return !events.signals.chat.empty(); }));
    EXPECT_EQ(events.signals.chat[0].content(), "ahoy 你好");
    EXPECT_EQ(events.signals.chat[0].rolename(), "Captain");
    EXPECT_EQ(events.signals.chat[0].accountid(), std::to_string(login->accountid()));

    QiuckMatchReq match;
    match.set_roomtype(1);
    match.set_shipid(3);
    const auto queued = Ask<QiuckMatchRes>(match);
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->teamnum(), 1);
    ASSERT_TRUE(RunUntil([&] { return !events.signals.matchWait.empty(); }));
    // This refers into the vector and holds only until another match push is appended, so it must
    // not be used after the second match below.
    const MatchWaitConfirmRes& found = events.signals.matchWait[0];
    // Above the signed 32-bit maximum of 2147483647: a room id squeezed through an int32 would
    // come out as -294967296.
    EXPECT_EQ(found.roomid(), 4'000'000'000u);
    ASSERT_EQ(found.teamemberinfolist1_size(), 1);
    EXPECT_EQ(found.teamemberinfolist1(0).rolename(), "Captain");
    EXPECT_EQ(found.teamemberinfolist1(0).shipid(), 3);
    EXPECT_EQ(found.teamemberinfolist2_size(), 1);
    // Checked without a wait, so the room number push has to be handled no later than the match
    // push.
    EXPECT_EQ(events.signals.names, std::vector<std::string>{"naval.lobby.MatchRoomNumberRes"});
    EXPECT_TRUE(Ask<ExitMatchRes>(ExitMatchReq()));

    // The other pushes on cue.
    for (const char* id : {"80", "326", "328", "334"}) Cue(std::string("!push ") + id);
    // One name is left from the match and four come from the cues. The comparison below also fixes
    // their order, which is the order of the cues.
    ASSERT_TRUE(RunUntil([&] { return events.signals.names.size() == 5; }));
    EXPECT_EQ(
        events.signals.names,
        (std::vector<std::string>{"naval.lobby.MatchRoomNumberRes", "naval.lobby.CheckOnlineRes",
                                  "naval.lobby.MatchConfirmStatusRes", "naval.lobby.MatchConfirmResultRes",
                                  "naval.lobby.MatchRoomNumberRes"}));

    // A second match is a room of its own, not the first one again.
    ASSERT_TRUE(Ask<QiuckMatchRes>(match));
    ASSERT_TRUE(RunUntil([&] { return events.signals.matchWait.size() == 2; }));
    EXPECT_EQ(events.signals.matchWait[1].roomid(), 4'000'000'001u);
    EXPECT_EQ(log.Count(LogType::Error), 0) << ::testing::PrintToString(log.Messages());
}

TEST_P(LobbyTransportTest, TheRestOfTheCatalogue) {
    ASSERT_TRUE(ConnectNow());
    ASSERT_TRUE(Login());
    CreateRoleReq create;
    create.set_rolename("Bosun");
    ASSERT_TRUE(Ask<CreateRoleRes>(create));

    const auto notice = Ask<SystemStatementRes>(SystemStatementReq());
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->content().empty());
    FeedbackReq feedback;
    feedback.set_content("fine");
    EXPECT_TRUE(Ask<FeedbackRes>(feedback));
    BuildUpgradeReq build;
    build.set_buildid(1);
    const auto built = Ask<BuildUpgradeRes>(build);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->roleinfores().building(0).level(), 2);

    const auto crews = Ask<CrewDataRes>(CrewDataReq());
    ASSERT_TRUE(crews);
    EXPECT_EQ(crews->taverncrews().size(), 3u);
    EXPECT_EQ(crews->taverncrews().at("2").price(), 100);
    EXPECT_TRUE(Ask<CrewRefreshRes>(CrewRefreshReq()));
    CrewAddReq hire;
    hire.set_index(1);
    const auto hired = Ask<CrewAddRes>(hire);
    ASSERT_TRUE(hired);
    ASSERT_EQ(hired->allcrews_size(), 1);
    EXPECT_EQ(hired->allcrews(0).min(), "3:20|5:7");
    EXPECT_TRUE(hired->taverncrews().at("1").isbought());
    CrewUpdateReq lineUp;
    // The id comes from the hire reply, and the same crew member is lined up and then dismissed,
    // which is why the list is empty again at the end.
    lineUp.set_crewid(hired->addcrewid());
    lineUp.set_groupid(1);
    const auto groups = Ask<CrewUpdateRes>(lineUp);
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->groups_size(), 1);
    EXPECT_EQ(groups->groups(0).value_size(), 1);
    CrewRemoveReq dismiss;
    dismiss.set_crewid(hired->addcrewid());
    const auto removed = Ask<CrewRemoveRes>(dismiss);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->allcrews_size(), 0);

    SetNoviceStatusReq novice;
    novice.set_novicestatus(1);
    EXPECT_TRUE(Ask<SetNoviceStatusRes>(novice));
    LeaveChatReq leave;
    leave.set_roomname("WorldChannel");
    EXPECT_TRUE(Ask<LeaveChatRes>(leave));
    GameOverReq over;
    over.set_iswin(true);
    // The test lobby pays only a report whose verification text repeats its step count and result.
    over.set_result(1);
    over.set_stepcount(120);
    over.set_verifydata("1:120:1:0123456789abcdef");
    const auto result = Ask<GameOverRes>(over);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->gaincoint(), 100);
    // Reads back the novice status set earlier in this test, showing that the lobby kept it with
    // the role.
    EXPECT_EQ(result->roleinfores().novice(), 1);
    EXPECT_EQ(log.Count(LogType::Error), 0) << ::testing::PrintToString(log.Messages());
}

TEST_P(LobbyTransportTest, UnansweredRequestTimesOutAndTheClientReconnects) {
    ASSERT_TRUE(ConnectNow());
    ASSERT_TRUE(Login());
    // The cue applies to the next request, so nothing else may be sent between it and the one
    // under test.
    Cue("!next noanswer");
    bool called = false;
    net->Request(SystemStatementReq(), [&](const Response&) { called = true; });
    const double sent = engine.time().time;
    ASSERT_TRUE(RunUntil([&] { return events.reconnects == 1; }));
    // Measured in game time. The time-out is noticed on a tick, and a tick can be 0.3 s long, so
    // the tolerance leaves room for one full step beyond 3 s.
    EXPECT_NEAR(engine.time().time - sent, 3.0, 0.35);
    EXPECT_TRUE(log.Has(LogType::Error, "Request timeout,disconnect:"));
    // The first result is from ConnectNow, the second from the reconnect. Closing the old
    // connection must not report a result itself: a false here would take second place and fail
    // the next check.
    ASSERT_TRUE(RunUntil([&] { return events.Connects().size() == 2; }));
    EXPECT_TRUE(events.Connects().back());
    EXPECT_TRUE(Login());
    // Checked last, after a login on the new connection, so a callback that fires late is caught
    // too.
    EXPECT_FALSE(called);
}

// One misbehaviour of the server, and what the client must make of it.
struct Misbehaviour {
    const char* cue;
    bool delivered;  // the request's callback runs
    bool timesOut;   // the request times out (and the client reconnects)
    LogType logType;
    const char* log;  // a line the client must have logged; empty: none
};

TEST_P(LobbyTransportTest, MisbehavingServerIsSurvived) {
    const std::string t = Transport(GetParam());
    const bool tcp = t == "tcp", ws = t == "ws";
    // Delays are real seconds: 0.3 s is 1.2 s of game time and still in time, while 1.5 s is 6 s
    // and far past the 3 s limit. For "hugelength" and "drop" TCP expects neither a reply nor a
    // time-out, and the loop reconnects by hand; the other two transports get there through the
    // time-out.
    const Misbehaviour cases[] = {
        {"wrongid", false, true, LogType::Error, "Request timeout"},
        {"truncated", false, true, LogType::Error, "Response's data too short"},
        {"late 0.3", true, false, LogType::Log, ""},
        {"late 1.5", false, true, LogType::Error, "Request timeout"},
        {"empty", true, false, LogType::Log, ""},
        {"garbage", true, false, LogType::Error, "is not a naval.lobby.SystemStatementRes"},
        {"badlength", false, true, LogType::Error, "error length -5 outside"},
        {"text", true, false, ws ? LogType::Warning : LogType::Log,
         ws ? "接收文本数据且跳过处理: not a frame" : ""},
        {"hugelength", false, !tcp, ws ? LogType::Log : LogType::Error,
         tcp  ? "frame length 2147483632 outside"
         : ws ? "WebSocketError"
              : "error length 2147483632 outside"},
        {"drop", false, !tcp, LogType::Log,
         tcp  ? "Close Socket"
         : ws ? "WebSocketClosed!"
              : ""},
    };
    for (const Misbehaviour& c : cases) {
        SCOPED_TRACE(c.cue);
        if (!net->IsClientSocketOpen()) {
            ASSERT_TRUE(ConnectNow());
        }
        ASSERT_TRUE(Login());
        Cue(std::string("!next ") + c.cue);
        // The counter runs on over all cases, so each case compares against its own starting
        // value.
        const int reconnects = events.reconnects;
        bool called = false;
        net->Request(SystemStatementReq(), [&](const Response& r) {
            called = true;
            // The parsed record is not used, but parsing is what logs the "is not a" error
            // expected for "garbage", where the callback does run.
            r.Parse<SystemStatementRes>();
        });
        // The 3 s time-out plus one longest tick of 0.3 s and a little slack. Cases that expect
        // neither a reply nor a reconnect wait this long to show that none comes; the 30 real
        // seconds are only a backstop.
        const double until = engine.time().time + 3.4;
        RunUntil([&] { return called || events.reconnects > reconnects || engine.time().time >= until; },
                 30.0);
        EXPECT_EQ(called, c.delivered);
        EXPECT_EQ(events.reconnects - reconnects, c.timesOut ? 1 : 0);
        if (*c.log) {
            EXPECT_TRUE(log.Has(c.logType, c.log)) << ::testing::PrintToString(log.Messages());
        }
        // Whatever happened, the client goes on.
        if (!net->IsClientSocketOpen()) {
            ASSERT_TRUE(ConnectNow());
        }
        // An open socket is not enough: a full request and reply shows that the bad frame left
        // nothing behind that upsets the next ones.
        ASSERT_TRUE(Login());
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, LobbyTransportTest, ::testing::Values("tcp", "ws", "mqtt"),
                         [](const auto& info) { return std::string(info.param); });

// The same path with JSON bodies.
class LobbyJsonTransportTest : public LobbyTransportTest {};

// Tests belong to the suite they are written for, so of the inherited fixture's tests only this
// path runs with JSON.
TEST_P(LobbyJsonTransportTest, FromConnectToTheMatchPush) {
    MainPath();
}

// Test names may not contain a dash, so "tcp-json" is shown as "tcpJson".
INSTANTIATE_TEST_SUITE_P(Transports, LobbyJsonTransportTest,
                         ::testing::Values("tcp-json", "ws-json", "mqtt-json"),
                         [](const auto& info) { return Transport(info.param) + "Json"; });

}  // namespace
}  // namespace naval
