// The MQTT transport against a real broker, with libmosquitto as the lobby's side:
// the client id, request topics and payloads, the reply topic and its filter.

#include "lobby/net/MqttClient.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "lobby/net/LobbyTestPeer.h"
#include "lobby/net/LobbyTestSupport.h"
#include "lobby/net/messages/LobbyMessages.pb.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Polls for about two seconds at the least (1000 sleeps of 2 ms) and then asks once more, so a
// condition that comes true during the last sleep still counts. The predicate is called again
// after it has held once, so it must stay true and bear repeated calls.
template <class Pred>
bool WaitFor(Pred pred) {
    for (int i = 0; i < 1000 && !pred(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return pred();
}

// The lobby's end: sees every request and can publish anywhere.
class Spy {
  public:
    struct Got {
        std::string topic, payload;
    };
    // Both callbacks are set before the connect, and the constructor returns once the subscription
    // is acknowledged or the wait runs out. A client started after that cannot publish a request
    // before the broker knows the spy wants it.
    explicit Spy(int port) {
        mosquitto_lib_init();
        m_ = mosquitto_new("spy", true, this);
        // Runs on the library's network thread while the test thread reads, hence the lock. The
        // message belongs to the library and goes away after the callback, so topic and payload
        // are copied; the payload has no terminating zero, so its length is passed along.
        mosquitto_message_callback_set(m_, [](mosquitto*, void* self, const mosquitto_message* msg) {
            auto* spy = static_cast<Spy*>(self);
            std::lock_guard lock(spy->mutex_);
            spy->got_.push_back(
                {msg->topic, std::string(static_cast<const char*>(msg->payload), msg->payloadlen)});
        });
        mosquitto_subscribe_callback_set(m_, [](mosquitto*, void* self, int, int, const int*) {
            static_cast<Spy*>(self)->subscribed_ = true;
        });
        mosquitto_connect(m_, "127.0.0.1", port, 60);
        // The wildcard covers any depth below MSGID, so requests are recorded whatever their
        // message id, request id or device, while the spy's own publishes to REPLY and OTHER do
        // not come back to it.
        mosquitto_subscribe(m_, nullptr, "MSGID/#", 0);
        mosquitto_loop_start(m_);
        WaitFor([&] { return subscribed_.load(); });
    }
    ~Spy() {
        // The disconnect has to come first: the unforced stop joins the network thread, which ends
        // once the client has been told to disconnect.
        mosquitto_disconnect(m_);
        mosquitto_loop_stop(m_, false);
        mosquitto_destroy(m_);
    }
    void Publish(const std::string& topic, const std::vector<std::uint8_t>& bytes) {
        mosquitto_publish(m_, nullptr, topic.c_str(), static_cast<int>(bytes.size()), bytes.data(), 1, false);
    }
    // Hands out a copy, so a caller can index it while the network thread goes on appending.
    std::vector<Got> Received() {
        std::lock_guard lock(mutex_);
        return got_;
    }

  private:
    mosquitto* m_;
    std::mutex mutex_;
    std::vector<Got> got_;
    std::atomic<bool> subscribed_{false};
};

// The first id has 41 characters and is cut to 20, which drops the b; the second has 12 and stays
// whole. The reply topic is built from the same shortened id.
TEST(MqttClient, ClientIdIsTheDeviceIdsFirstTwentyCharacters) {
    EXPECT_EQ(MqttClient(std::string(40, 'a') + "b").deviceId(), std::string(20, 'a'));
    EXPECT_EQ(MqttClient("0123456789ab").deviceId(), "0123456789ab");
    EXPECT_EQ(MqttClient("0123456789ab").replyTopic(), "REPLY/0123456789ab");
}

TEST(MqttClient, RequestsRepliesAndForeignTopics) {
    testing::LogCapture log;
    testing::MosquittoBroker broker;
    Spy spy(broker.port());
    MqttClient client("device-under-test-0123456789");
    client.StartServer("127.0.0.1", broker.port(), EProcessor::Protobuf);
    // Waiting for the end of connecting rather than for open lets a refused connect fail at the
    // next line instead of running out the wait.
    ASSERT_TRUE(WaitFor([&] { return !client.IsSocketConnecting(); }));
    ASSERT_TRUE(client.IsSocketOpen());

    std::vector<std::int32_t> replies;
    client.Execute(lobby::ExitMatchReq(), [&](const Response& r) {
        replies.push_back(r.sequenceId);
        EXPECT_FALSE(r.protoData.has_value());
    });
    // The spy hears of the request over its own connection, some time after Execute has returned.
    ASSERT_TRUE(WaitFor([&] { return spy.Received().size() == 1; }));
    const Spy::Got got = spy.Received()[0];
    // The last level names the sender, whose reply topic the lobby answers on.
    EXPECT_EQ(got.topic, "MSGID/330/1000000/device-under-test-01");
    EXPECT_EQ(got.payload, "");

    // Only the reply topic is subscribed: a publish elsewhere never arrives.
    spy.Publish("OTHER/device-under-test-01", testing::ReplyFrame(0, 1'000'000, "other"));
    // Sent after the foreign frame and with the same request id. Had the foreign one been taken
    // in, it would have answered the request first, and its body would fail the callback's check
    // for an empty one.
    spy.Publish("REPLY/device-under-test-01", testing::ReplyFrame(0, 1'000'000));
    // The predicate pumps the queue itself, since no component's frame update does it here.
    ASSERT_TRUE(WaitFor([&] {
        client.UpdateMessageQueue();
        return !replies.empty();
    }));
    EXPECT_EQ(replies, std::vector<std::int32_t>{1'000'000});
    client.SocketClose();
    EXPECT_FALSE(client.IsSocketOpen());
}

// The payload is the JSON object with nothing before or after it; message id 500 and request id
// 1000000 travel in the topic alone.
TEST(MqttClient, JsonRequestIsTheRecordAlone) {
    testing::LogCapture log;
    testing::MosquittoBroker broker;
    Spy spy(broker.port());
    MqttClient client("json-device");
    client.StartServer("127.0.0.1", broker.port(), EProcessor::Json);
    ASSERT_TRUE(WaitFor([&] { return client.IsSocketOpen(); }));
    lobby::JoinChatReq join;
    join.set_roomname("WorldChannel");
    client.Execute(join, nullptr);
    ASSERT_TRUE(WaitFor([&] { return spy.Received().size() == 1; }));
    EXPECT_EQ(spy.Received()[0].topic, "MSGID/500/1000000/json-device");
    EXPECT_EQ(spy.Received()[0].payload, R"({"RoomName":"WorldChannel"})");
    // The logged topic stops after the request id and leaves out the level that names the device.
    EXPECT_TRUE(log.Has(LogType::Log, R"(MSGID/500/1000000 , {"RoomName":"WorldChannel"})"));
}

// The login carries the device's identity, and over MQTT its first 20 characters are the client
// id: the request travels whole, and the logged JSON names neither.
TEST(MqttClient, TheLoggedJsonOfALoginNamesNoDevice) {
    testing::LogCapture log;
    testing::MosquittoBroker broker;
    Spy spy(broker.port());
    const std::string identity = "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843";
    MqttClient client(identity);
    client.StartServer("127.0.0.1", broker.port(), EProcessor::Json);
    ASSERT_TRUE(WaitFor([&] { return client.IsSocketOpen(); }));
    lobby::LoginReq login;
    login.set_deviceid(identity);
    client.Execute(login, nullptr);
    ASSERT_TRUE(WaitFor([&] { return spy.Received().size() == 1; }));
    EXPECT_EQ(spy.Received()[0].topic, "MSGID/200/1000000/" + identity.substr(0, 20));
    EXPECT_NE(spy.Received()[0].payload.find(identity), std::string::npos);
    // Proves the request was logged at all; without it the loop below would also pass on an empty
    // log.
    EXPECT_TRUE(log.Has(LogType::Log, "MSGID/200/1000000 , "));
    // Searching for the 20-character prefix covers both forms, because the full identity begins
    // with it.
    for (const std::string& line : log.Messages())
        EXPECT_EQ(line.find(identity.substr(0, 20)), std::string::npos) << line;
}

// The broker is held by pointer so that it can be stopped in the middle of the test. Nothing pumps
// the client here, so the report of the loss must come without UpdateMessageQueue.
TEST(MqttClient, LostBrokerIsReportedAsAFailedConnect) {
    testing::LogCapture log;
    testing::RecordingLobbyEvents events;
    auto broker = std::make_unique<testing::MosquittoBroker>();
    MqttClient client("lost-broker");
    client.SetEvents(&events);
    client.StartServer("127.0.0.1", broker->port(), EProcessor::Protobuf);
    ASSERT_TRUE(WaitFor([&] { return client.IsSocketOpen(); }));
    broker.reset();
    ASSERT_TRUE(WaitFor([&] { return !events.Connects().empty(); }));
    EXPECT_EQ(events.Connects(), std::vector<bool>{false});
    EXPECT_TRUE(log.Has(LogType::Log, "ConnectionClosed"));
    EXPECT_FALSE(client.IsSocketOpen());

    // Our own close reports nothing.
    testing::MosquittoBroker again;
    MqttClient second("closed-on-purpose");
    second.SetEvents(&events);
    second.StartServer("127.0.0.1", again.port(), EProcessor::Protobuf);
    ASSERT_TRUE(WaitFor([&] { return second.IsSocketOpen(); }));
    second.SocketClose();
    // Both clients share one recorder, so a count still at 1 means the deliberate close added no
    // second report.
    EXPECT_EQ(events.Connects().size(), 1u);
}

}  // namespace
}  // namespace naval
