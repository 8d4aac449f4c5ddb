// The lobby client over a transport without a network: ids, pending replies,
// time-outs and reconnects, pushes and the pump's handling of broken frames.

#include "lobby/net/NetworkScript.h"

#include <gtest/gtest.h>

#include "lobby/net/LobbyTestSupport.h"
#include "lobby/net/messages/LobbyMessages.pb.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using testing::FakeTransport;
using testing::ReplyFrame;

// Drives a NetworkScript by hand-made frames over a fake transport. The factory records the newest
// transport, so after a reconnect the tests talk to the new one; frames given to it with Deliver
// reach callbacks at the next Frame. Time moves only by the seconds passed to Tick.
class NetworkScriptTest : public ::testing::Test {
  protected:
    NetworkScriptTest() {
        net->SetTransportFactory([this](ESocket) {
            auto t = std::make_unique<FakeTransport>();
            t->connecting = connectForever;
            // Open from the start unless connectForever is set, so a normal Connect finishes
            // within the call and needs no frame. The flag is read when the transport is created
            // and must be set before Connect.
            t->open = !connectForever;
            transport = t.get();
            ++transports;
            return t;
        });
        net->SetEvents(&events);
        // Closes the loop that the application would: a time-out asks for a reconnect, and that
        // starts a new connect.
        events.onReconnect = [this] { net->Connect(); };
        net->Server = EServerIpList::Local;
        // Server is set before this first tick because Start picks the address from it.
        engine.Tick(0.0f);  // Start
    }

    void Frame(float seconds = 1.0f / 60.0f) { engine.Tick(seconds); }
    void Tenths(int n) {
        for (int i = 0; i < n; ++i) Frame(0.1f);
    }
    // Requests a login and records the replies it gets.
    void Login(std::vector<std::string>* names = nullptr) {
        lobby::LoginReq login;
        login.set_deviceid("dev");
        net->Request(login, [this, names](const Response& r) {
            // The id is recorded before the body is parsed, so a reply that does not decode still
            // shows that its callback ran.
            replies.push_back(r.sequenceId);
            responses.push_back(&r);
            if (names) names->push_back(r.Parse<lobby::LoginRes>().allroles(0).rolename());
        });
    }

    testing::LogCapture log;
    // The engine is given the clock's address, so the clock is declared, and thus built, before
    // it.
    ManualClock clock;
    Engine engine{EngineConfig{"data", {}, &clock}};
    NetworkScript* net = GameObject::Create("Network")->AddComponent<NetworkScript>();
    testing::RecordingLobbyEvents events;
    FakeTransport* transport = nullptr;
    bool connectForever = false;
    int transports = 0;
    std::vector<std::int32_t> replies;
    std::vector<const Response*> responses;
};

TEST_F(NetworkScriptTest, ConnectReportsTheResultAndRequestsCountFromOneMillionPerConnection) {
    EXPECT_EQ(NetworkScript::Instance(), net);
    EXPECT_FLOAT_EQ(net->connectTimeout(), 10.0f);
    net->Request(lobby::ExitMatchReq(), nullptr);  // no client: nothing at all
    EXPECT_FALSE(log.Has(LogType::Log, "Request:"));

    net->Connect();
    // Holds without a tick, since the fake is already open and the connect routine never has to
    // wait.
    EXPECT_EQ(events.Connects(), std::vector<bool>{true});
    EXPECT_EQ(transport->startedIp, "127.0.0.1");
    EXPECT_EQ(transport->startedPort, 8888);
    EXPECT_TRUE(log.Has(LogType::Log, "Connect to server success"));

    Login();
    net->Request(lobby::ExitMatchReq(), nullptr);
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(transport->sent[0].messageId, 200);
    EXPECT_EQ(transport->sent[0].requestId, 1'000'000);
    EXPECT_EQ(transport->sent[1].requestId, 1'000'001);
    EXPECT_EQ(transport->PendingCount(), 1u);  // no callback: not pending
    EXPECT_TRUE(log.Has(LogType::Log, "Request:naval.lobby.LoginReq"));

    net->Connect();
    EXPECT_EQ(transports, 2);  // a new transport for every connect
    Login();
    EXPECT_EQ(transport->sent.at(0).requestId, 1'000'000);
}

// Execute throws for a record that has no message id. The request routine turns that into a log
// line, and neither the sent list nor the pending table keeps a trace.
TEST_F(NetworkScriptTest, RecordWithoutMessageIdIsNotSent) {
    net->Connect();
    net->Request(lobby::ServerTestRequest(), [this](const Response&) { replies.push_back(0); });
    EXPECT_TRUE(log.Has(LogType::Error, "Request naval.lobby.ServerTestRequest not sent: No ERequestTypes member"));
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_EQ(transport->PendingCount(), 0u);
}

TEST_F(NetworkScriptTest, IdsWrapBeforeTheLargestInt32) {
    net->Connect();
    // One below the largest value, 2147483647. The first request uses this id and the next starts
    // over at 1000000, so the largest value itself is not handed out.
    transport->SetCounter(2'147'483'646);
    net->Request(lobby::ExitMatchReq(), nullptr);
    net->Request(lobby::ExitMatchReq(), nullptr);
    EXPECT_EQ(transport->sent[0].requestId, 2'147'483'646);
    EXPECT_EQ(transport->sent[1].requestId, 1'000'000);
}

TEST_F(NetworkScriptTest, RepliesReachTheirCallbacksInArrivalOrderThroughOneResponse) {
    net->Connect();
    std::vector<std::string> names;
    Login(&names);
    Login(&names);
    lobby::LoginRes a, b;
    a.add_allroles()->set_rolename("first");
    b.add_allroles()->set_rolename("second");
    // The second request is answered first, and both frames wait in the queue until the same pump.
    transport->Deliver(ReplyFrame(0, 1'000'001, b.SerializeAsString()));
    transport->Deliver(ReplyFrame(0, 1'000'000, a.SerializeAsString(), "careful"));
    Frame();
    EXPECT_EQ(replies, (std::vector<std::int32_t>{1'000'001, 1'000'000}));
    EXPECT_EQ(names, (std::vector<std::string>{"second", "first"}));
    // Both callbacks were given the same object, refilled for each frame, so a callback must take
    // what it needs before it returns.
    EXPECT_EQ(responses[0], responses[1]);
    EXPECT_TRUE(log.Has(LogType::Warning, "careful"));  // logged, still delivered

    // A second reply to the same id, and one for an id nobody waits for, are dropped.
    transport->Deliver(ReplyFrame(0, 1'000'000, a.SerializeAsString()));
    transport->Deliver(ReplyFrame(0, 1'000'005));
    Frame();
    EXPECT_EQ(replies.size(), 2u);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(NetworkScriptTest, EmptyReplyIsDeliveredAsTheDefaultRecord) {
    net->Connect();
    // Starts at -1 so that the 0 below proves the callback ran and read a default, and is not just
    // the initial value.
    int teamNum = -1;
    net->Request(lobby::QiuckMatchReq(),
                 [&](const Response& r) { teamNum = r.Parse<lobby::QiuckMatchRes>().teamnum(); });
    transport->Deliver(ReplyFrame(0, 1'000'000));
    Frame();
    EXPECT_EQ(teamNum, 0);
}

TEST_F(NetworkScriptTest, UnansweredRequestTimesOutAfterThreeSecondsAndReconnects) {
    net->Connect();
    Login();
    net->Request(lobby::ExitMatchReq(), [this](const Response&) { replies.push_back(-1); });
    // 2.9 seconds, just short of the limit; the two further ticks bring it to 3.1.
    Tenths(29);
    EXPECT_EQ(events.reconnects, 0);
    Tenths(2);
    EXPECT_TRUE(log.Has(LogType::Error, "Request timeout,disconnect:1000000"));
    // Both timers fall due together. The first one's reconnect raises the generation, so the
    // second finds a newer client and ends without expiring anything.
    EXPECT_EQ(events.reconnects, 1);  // the second request went with the reconnect, without a time-out
    EXPECT_FALSE(log.Has(LogType::Error, "Request timeout,disconnect:1000001"));
    EXPECT_EQ(events.Connects(), (std::vector<bool>{true, true}));

    // The late reply goes to the new connection's table, which knows nothing of it.
    transport->Deliver(ReplyFrame(0, 1'000'000));
    Frame();
    EXPECT_TRUE(replies.empty());
}

TEST_F(NetworkScriptTest, TimeOutWithTheLoginWindowOpenOrTimeStoppedDoesNotReconnect) {
    net->Connect();
    events.loginWindowOpen = true;
    Login();
    // 3.2 seconds: the request expires and is logged, but the open window holds back the
    // reconnect.
    Tenths(32);
    EXPECT_TRUE(log.Has(LogType::Error, "Request timeout,disconnect:1000000"));
    EXPECT_EQ(events.reconnects, 0);

    // The wait runs on scaled time, so 50 ticks of 0.1 second do not move it. The earlier login
    // has already been expired, which leaves the one pending entry to the new request.
    engine.time().timeScale = 0.0f;
    Login();
    Tenths(50);
    EXPECT_EQ(transport->PendingCount(), 1u);
}

TEST_F(NetworkScriptTest, ClosedSocketOrNeverEndingConnect) {
    net->Connect();
    transport->open = false;
    // The socket closed after a successful connect, so the client refuses to send and the request
    // is not recorded as sent.
    Login();
    EXPECT_TRUE(log.Has(LogType::Log, "Socket isn't available"));
    EXPECT_TRUE(transport->sent.empty());

    connectForever = true;
    net->Connect();
    int waits = 0;
    // The first report came from the connect above, so the loop ends with the second. The bound of
    // 200 stops it if that report never comes.
    while (events.Connects().size() < 2 && waits < 200) {
        Frame(0.1f);
        ++waits;
    }
    // 10 seconds in steps of 0.1 make 100 waits; one either way allows for the rounding of
    // repeated float subtraction.
    EXPECT_GE(waits, 99);
    EXPECT_LE(waits, 101);
    EXPECT_EQ(events.Connects().back(), false);
    EXPECT_TRUE(log.Has(LogType::Log, "Connect to server fail"));
    EXPECT_EQ(net->client(), transport);  // the closed client stays
    EXPECT_FALSE(net->IsClientSocketOpen());
}

TEST_F(NetworkScriptTest, PushesGoToTheDispatcherAndBrokenFramesAreSurvived) {
    net->Connect();
    std::vector<std::string> names;
    Login(&names);
    lobby::ReceiveChatRes chat;
    chat.set_roomname("WorldChannel");
    chat.set_content("hi");
    chat.set_accountid("123");
    chat.set_rolename("r");
    transport->Deliver(std::vector<std::uint8_t>(5, 0));               // too short
    transport->Deliver(ReplyFrame(999, 3, "x"));                       // push without handler
    transport->Deliver(ReplyFrame(506, 0, chat.SerializeAsString()));  // chat line
    transport->Deliver(ReplyFrame(322, 1));                            // match found, all defaults
    transport->Deliver(ReplyFrame(334, 2, "\x08"));                    // body cut short
    transport->Deliver(ReplyFrame(0, 1'000'000, "\x12\x05"));          // reply whose body does not decode
    // One pump takes all six frames, so a frame that fails must not stop those queued behind it.
    Frame();
    // The ids are recorded even where no handler exists or the body fails to decode. The short
    // frame has no id to report, and the last frame is a reply, not a push.
    EXPECT_EQ(events.pushIds, (std::vector<std::int32_t>{999, 506, 322, 334}));
    ASSERT_EQ(events.signals.chat.size(), 1u);
    EXPECT_EQ(events.signals.chat[0].SerializeAsString(), chat.SerializeAsString());
    EXPECT_EQ(events.signals.matchWait.size(), 1u);
    EXPECT_TRUE(events.signals.names.empty());
    EXPECT_TRUE(log.Has(LogType::Error, "Response's data too short"));
    EXPECT_TRUE(log.Has(LogType::Error, "No push handler for message id 999"));
    // The four errors are the short frame, the push without a handler, the push cut short and the
    // reply that does not decode.
    EXPECT_EQ(log.Count(LogType::Error), 4) << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(replies, std::vector<std::int32_t>{1'000'000});  // the callback ran, and its parse failed
}

TEST_F(NetworkScriptTest, CallbackMayReconnectDuringThePump) {
    net->Connect();
    // Connect runs here while the old client is still inside its pump, so that client has to
    // outlive the callback.
    net->Request(lobby::ExitMatchReq(), [this](const Response&) { net->Connect(); });
    Login();
    transport->Deliver(ReplyFrame(0, 1'000'000));
    // Queued on the old transport before the reconnect. Closing it clears the pending table, so
    // this frame finds no callback even if the pump still reaches it.
    transport->Deliver(ReplyFrame(0, 1'000'001));
    Frame();
    EXPECT_TRUE(replies.empty());  // the old connection's pending login was dropped
    EXPECT_EQ(events.Connects(), (std::vector<bool>{true, true}));
    net->CloseClient();
    EXPECT_EQ(net->client(), nullptr);
}

TEST(PushNotification, FirstRegistrationWins) {
    testing::RecordingPushSignals signals;
    PushNotification pushes(&signals);
    pushes.RegisterHandler();
    // Tries to give id 322, which already has a handler, to a different one. The message still
    // arriving in matchWait shows that the later registration was ignored.
    pushes.RegisterHandler(lobby::EMatchWaitConfirmRes, &IPushSignals::CheckOnlineResponse);
    lobby::MatchWaitConfirmRes wait;
    // Larger than the greatest signed 32-bit value, 2147483647, so a room id squeezed through a
    // signed field would come out changed.
    wait.set_roomid(4'000'000'000u);
    Response r;
    r.SetData(ReplyFrame(322, 9, wait.SerializeAsString()), EProcessor::Protobuf);
    pushes.Handler(322, r);
    ASSERT_EQ(signals.matchWait.size(), 1u);
    EXPECT_EQ(signals.matchWait[0].roomid(), 4'000'000'000u);
    // Called directly, the handler throws for an id that was not registered; in the pump the same
    // case ends as a logged error.
    EXPECT_THROW(pushes.Handler(106, r), std::out_of_range);
}

}  // namespace
}  // namespace naval
