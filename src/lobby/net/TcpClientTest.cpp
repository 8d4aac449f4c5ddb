// The TCP transport's framing against a server socket in the test: prefixes and
// frames split over reads, several frames in one read, a length the client refuses,
// and the request bytes on the wire.

#include "lobby/net/TcpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "lobby/net/LobbyTestSupport.h"
#include "lobby/net/NetworkReachability.h"
#include "lobby/net/messages/LobbyMessages.pb.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using testing::ReplyFrame;

// Holds both ends of a loopback connection: `client` is under test, and `peer` is the accepted
// socket through which a test plays the server.
class TcpClientTest : public ::testing::Test {
  protected:
    TcpClientTest() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener, 1);
        // The port was left at 0, so the system picked a free one, which has to be read back.
        socklen_t len = sizeof a;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~TcpClientTest() override {
        // Joins the client's thread before the sockets and the fixture's members go.
        client.SocketClose();
        if (peer >= 0) ::close(peer);
        ::close(listener);
    }
    void Open() {
        client.StartServer("127.0.0.1", port, EProcessor::Protobuf);
        // accept blocks until the client's thread has connected. The client notices the connection
        // on its own thread, so its open flag needs a separate wait.
        peer = ::accept(listener, nullptr, nullptr);
        ASSERT_GE(peer, 0);
        ASSERT_TRUE(WaitFor([&] { return client.IsSocketOpen(); }));
    }
    void Write(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
        ASSERT_EQ(::send(peer, bytes.data() + from, to - from, 0), static_cast<ssize_t>(to - from));
        // TCP may join separate sends. The pause gives the client time to read this piece before
        // the next arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Tries up to 500 times, 2 ms apart, so roughly a second at least before giving up. The
    // predicate runs once more for the result, so it must bear being called again after it was
    // true.
    template <class Pred>
    static bool WaitFor(Pred pred) {
        for (int i = 0; i < 500 && !pred(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return pred();
    }
    // Adds the length that ReplyFrame leaves out: a 12-byte frame gets 0C 00 00 00 in front.
    static std::vector<std::uint8_t> Prefixed(const std::vector<std::uint8_t>& frame) {
        std::vector<std::uint8_t> out(4);
        for (int i = 0; i < 4; ++i)
            out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(frame.size() >> (8 * i));
        out.insert(out.end(), frame.begin(), frame.end());
        return out;
    }
    // Requests under ids 1,000,000 and up, recording the sizes of their replies' bodies.
    void Expect(int n) {
        for (int i = 0; i < n; ++i)
            client.Execute(lobby::ExitMatchReq(), [this](const Response& r) {
                // A reply without a body is recorded as 0, so it still counts as arrived.
                bodies.push_back(r.protoData ? r.protoData->size() : 0);
            });
    }
    void Pump() {
        WaitFor([&] {
            client.UpdateMessageQueue();
            return false;
        });
    }

    // Declared before `client` and therefore destroyed after it, as members go in reverse order.
    testing::LogCapture log;
    int listener = -1;
    int peer = -1;
    int port = 0;
    TcpClient client;
    std::vector<std::size_t> bodies;
};

TEST_F(TcpClientTest, RequestBytesOnTheWire) {
    Open();
    Expect(1);
    std::uint8_t got[12] = {};
    // MSG_WAITALL waits for all 12 bytes, which TCP may deliver in parts. The last four, 40 42 0F
    // 00, are 1,000,000, the id of a new client's first request.
    ASSERT_EQ(::recv(peer, got, sizeof got, MSG_WAITALL), 12);
    EXPECT_EQ(std::vector<std::uint8_t>(got, got + 12),
              (std::vector<std::uint8_t>{0x08, 0, 0, 0, 0x4A, 0x01, 0, 0, 0x40, 0x42, 0x0F, 0}));
}

TEST_F(TcpClientTest, FramesSplitOrJoinedAreQueuedWhole) {
    Open();
    Expect(4);
    // The replies carry ids 1,000,000 to 1,000,003, matching the four requests just sent.
    const auto first = Prefixed(ReplyFrame(0, 1'000'000, "ab"));
    Write(first, 0, 2);  // the length prefix in two pieces
    Write(first, 2, first.size());
    // The header takes 12 of the 10,000 bytes. With the prefix there are 10,004 to write, in
    // pieces of 3000, 3000, 3000 and 1004.
    const auto big = Prefixed(ReplyFrame(0, 1'000'001, std::string(10'000 - 12, 'x')));
    for (std::size_t at = 0; at < big.size(); at += 3000) Write(big, at, std::min(big.size(), at + 3000));
    auto two = Prefixed(ReplyFrame(0, 1'000'002, "c"));
    const auto third = Prefixed(ReplyFrame(0, 1'000'003));
    // Both frames go out in one send, so a single read can return them together and the receive
    // loop has to take out more than one.
    two.insert(two.end(), third.begin(), third.end());
    Write(two, 0, two.size());
    // Frames wait in the client's queue, so the predicate has to pump it on each try.
    ASSERT_TRUE(WaitFor([&] {
        client.UpdateMessageQueue();
        return bodies.size() == 4;
    }));
    EXPECT_EQ(bodies, (std::vector<std::size_t>{2, 10'000 - 12, 1, 0}));
}

TEST_F(TcpClientTest, LengthOutsideTheLimitClosesTheConnection) {
    // The lengths are a negative one, the first above the limit and the largest int32.
    for (const std::int32_t length : {-1, static_cast<std::int32_t>(kMaxLobbyFrameBytes) + 1, 0x7fffffff}) {
        SCOPED_TRACE(length);
        // Each length needs a client of its own, since the refusal ends the connection. The
        // listener serves them all.
        TcpClient c;
        testing::RecordingLobbyEvents events;
        c.SetEvents(&events);
        c.StartServer("127.0.0.1", port, EProcessor::Protobuf);
        const int s = ::accept(listener, nullptr, nullptr);
        ASSERT_TRUE(WaitFor([&] { return c.IsSocketOpen(); }));
        // Leaves one request pending, so that PendingCount can show it was forgotten.
        c.Execute(lobby::ExitMatchReq(), [](const Response&) {});
        // Only these four bytes are sent, so the client has to refuse on the length alone, without
        // waiting for a body.
        std::vector<std::uint8_t> prefix(4);
        for (int i = 0; i < 4; ++i)
            prefix[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(length) >> (8 * i));
        ::send(s, prefix.data(), 4, 0);
        EXPECT_TRUE(WaitFor([&] { return !c.IsSocketOpen(); }));
        EXPECT_EQ(c.PendingCount(), 0u);  // forgotten with the connection
        EXPECT_TRUE(log.Has(LogType::Error, "frame length " + std::to_string(length) + " outside"));
        // Reported like any broken connection, so the client connects again.
        EXPECT_TRUE(WaitFor([&] { return events.Connects() == std::vector<bool>{false}; }));
        // `events` is destroyed before `c`, so the thread that reports to it has to be joined
        // here.
        c.SocketClose();
        ::close(s);
    }
}

TEST_F(TcpClientTest, ServerClosingForgetsPendingRequests) {
    testing::RecordingLobbyEvents events;
    client.SetEvents(&events);
    Open();
    Expect(2);
    ::close(peer);
    // Keeps the fixture's destructor from closing the same descriptor again.
    peer = -1;
    EXPECT_TRUE(WaitFor([&] { return !client.IsSocketOpen(); }));
    EXPECT_EQ(client.PendingCount(), 0u);
    EXPECT_TRUE(log.Has(LogType::Log, "Close Socket"));
    // The loss is reported after the connection is marked closed, so seeing it closed is not
    // enough and this needs its own wait.
    EXPECT_TRUE(WaitFor([&] { return events.Connects() == std::vector<bool>{false}; }));

    // Our own close is no lost connection.
    TcpClient own;
    testing::RecordingLobbyEvents quiet;
    own.SetEvents(&quiet);
    own.StartServer("127.0.0.1", port, EProcessor::Protobuf);
    const int s = ::accept(listener, nullptr, nullptr);
    ASSERT_TRUE(WaitFor([&] { return own.IsSocketOpen(); }));
    // The thread is joined when this returns, so no report can come later and the check below
    // needs no wait.
    own.SocketClose();
    ::close(s);
    EXPECT_TRUE(quiet.Connects().empty());
}

TEST_F(TcpClientTest, RefusedUnparsableOrUnreachable) {
    ::close(listener);
    // The new socket is neither bound nor listening; it gives the destructor a descriptor to
    // close.
    listener = ::socket(AF_INET, SOCK_STREAM, 0);  // nothing listens on `port` any more
    client.StartServer("127.0.0.1", port, EProcessor::Protobuf);
    // StartServer sets the connecting flag before it returns, so this cannot pass before the
    // attempt has ended.
    EXPECT_TRUE(WaitFor([&] { return !client.IsSocketConnecting(); }));
    EXPECT_FALSE(client.IsSocketOpen());

    TcpClient named;
    // The name is refused inside StartServer, before a thread exists, so the checks need no wait.
    named.StartServer("lobby.example", 8888, EProcessor::Protobuf);
    EXPECT_FALSE(named.IsSocketConnecting());
    EXPECT_TRUE(log.Has(LogType::Error, "not an IPv4 address"));

    // Without a network no socket is made at all.
    const auto logged = log.Messages().size();
    Reachability::SetOverride(NetworkReachability::NotReachable);
    TcpClient offline;
    offline.StartServer("127.0.0.1", port, EProcessor::Protobuf);
    // Lifted before the checks, so the override does not reach other tests.
    Reachability::SetOverride(std::nullopt);
    EXPECT_FALSE(offline.IsSocketConnecting());
    // An unchanged count shows that StartServer returned even before logging the server address.
    EXPECT_EQ(log.Messages().size(), logged);
}


// A transport whose connection breaks while a request goes out, the way the TCP transport's
// receiving thread handles a close: the connection is marked closed, then the table cleared.
class BreaksWhileSending final : public BaseClient {
  public:
    void StartServer(const std::string&, std::int32_t, EProcessor) override {}
    void SocketClose() override { open = false; }
    // Clearing the table from inside the send puts the loss in the middle of Execute every time,
    // without a second thread or timing.
    void SendData(const google::protobuf::Message&, std::int32_t) override {
        ++sent;
        if (breakOnSend) {
            open = false;
            Clear();
        }
    }
    bool IsSocketOpen() const override { return open; }
    bool IsSocketConnecting() const override { return false; }
    bool open = true;
    bool breakOnSend = false;
    int sent = 0;
};

TEST(BaseClientTest, ARequestOnAConnectionThatBreaksAsItGoesOutIsClearedWithTheOthers) {
    BreaksWhileSending client;
    // Sent while the connection still works, so it is pending when the next request breaks it.
    const auto kept = client.Execute(lobby::SystemStatementReq(), [](const Response&) {});
    ASSERT_TRUE(kept);
    EXPECT_EQ(client.PendingCount(), 1u);
    // The loss clears what was pending, the request on its way too: nothing is left to time out
    // and reconnect behind the loss the transport reported.
    client.breakOnSend = true;
    const auto lost = client.Execute(lobby::SystemStatementReq(), [](const Response&) {});
    EXPECT_EQ(client.sent, 2);
    EXPECT_EQ(client.PendingCount(), 0u);
    // Execute may return an id or nothing here. If there is an id, its request must already be
    // gone from the table.
    if (lost) {
        EXPECT_FALSE(client.ExpireRequest(*lost));
    }
    EXPECT_FALSE(client.ExpireRequest(*kept));
    // Closed: nothing is sent or listed.
    EXPECT_FALSE(client.Execute(lobby::SystemStatementReq(), [](const Response&) {}));
    // Still 2: the request on the closed connection never reached SendData.
    EXPECT_EQ(client.sent, 2);
    EXPECT_EQ(client.PendingCount(), 0u);
}

}  // namespace
}  // namespace naval
