#include "relay/UDPSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "relay/RelayTestUtil.h"
#include "relay/UdpTestPeer.h"

namespace naval::libKandrel {
namespace {

using cs_relay::CSPkg;

class UDPSocketTest : public ::testing::Test {
  protected:
    UDPSocketTest() : sdk(log, clock) {
        sdk.SetProject(1);
        sdk.SetRoom(305);
        sdk.SetSelfSeatIndex(2);
        socket.OnRecvPacket.Add([this](const CSPkg& pkg, int64_t) { delivered.push_back(pkg.stHead); });
        EXPECT_TRUE(socket.Init(UDPSocket::EndPoint(peer.Addr()), 8192, 8192));
    }

    // Runs Update until `count` packets were delivered or two seconds passed.
    void DeliverUntil(size_t count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (delivered.size() < count && std::chrono::steady_clock::now() < end) {
            socket.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Lets the peer learn the socket's address; true once the peer heard it.
    bool Greet() {
        CSPkg hello = Ping(0);
        socket.SendPkg(hello, 105);
        return peer.Receive().has_value();
    }

    // Expects the delivered packets to be those numbered 1 to `count`, in that order.
    void ExpectDeliveredInOrder(uint32_t count) const {
        std::vector<uint32_t> got;
        for (const cs_relay::CSHead& h : delivered) got.push_back(h.dwSeqNo);
        std::vector<uint32_t> want(count);
        for (uint32_t i = 0; i < count; ++i) want[i] = i + 1;
        EXPECT_EQ(got, want);
    }

    CSPkg Ping(int order) {
        CSPkg pkg;
        pkg.stBody.Set<cs_relay::CSPingNtf>().iClientOrderID = order;
        return pkg;
    }

    testing::RecordingLogger log;
    SystemClock clock;
    RelayContext sdk;
    testing::UdpTestPeer peer;
    UDPSocket socket{sdk};
    std::vector<cs_relay::CSHead> delivered;
};

TEST_F(UDPSocketTest, NumbersEveryPacketAndSendsRedundantCopies) {
    CSPkg a = Ping(0), b, c;
    b.stBody.Set<cs_relay::CSInputNtf>();
    c.stBody.Set<cs_relay::CSInputNtf>();
    socket.SendPkg(a, 105);
    socket.SendPkg(b, 100, 3);
    socket.SendPkg(c, 100, 0);
    std::vector<std::pair<uint32_t, uint8_t>> got;
    std::vector<std::vector<uint8_t>> copies;
    while (auto r = peer.Receive(300)) {
        got.emplace_back(r->pkg.stHead.dwSeqNo, r->pkg.stHead.bCmd);
        EXPECT_EQ(r->pkg.stHead.stRoomID, sdk.RoomID());
        EXPECT_EQ(r->pkg.stHead.bSeatIdx, 2);
        if (r->pkg.stHead.dwSeqNo == 2) copies.push_back(r->bytes);
    }
    // Notices are never resent, so nothing follows the five datagrams.
    const std::vector<std::pair<uint32_t, uint8_t>> want = {{1, 105}, {2, 100}, {2, 100}, {2, 100}, {3, 100}};
    EXPECT_EQ(got, want);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0], copies[2]);
    EXPECT_EQ(socket.NextSeqNo(), 4u);
}

// The copies of one input leave in batches: every copy leaves, the same bytes, and nothing of the
// next packet comes between them, however the count falls against a batch.
TEST_F(UDPSocketTest, EveryRedundantCopyLeavesWhateverItsCount) {
    for (const int redundance : {2, 7, 8, 9, 17}) {
        SCOPED_TRACE(redundance);
        CSPkg input, next = Ping(redundance);
        input.stBody.Set<cs_relay::CSInputNtf>();
        const uint32_t seq = socket.NextSeqNo();
        const std::vector<uint8_t> sent = socket.SendPkg(input, 100, redundance);
        socket.SendPkg(next, 105);
        int copies = 0;
        bool nextSeen = false;
        while (auto r = peer.Receive(300)) {
            if (r->pkg.stHead.dwSeqNo == seq) {
                EXPECT_FALSE(nextSeen);
                EXPECT_EQ(r->bytes, sent);
                ++copies;
            } else {
                EXPECT_EQ(r->pkg.stHead.dwSeqNo, seq + 1);
                nextSeen = true;
                break;
            }
        }
        EXPECT_EQ(copies, redundance);
        EXPECT_TRUE(nextSeen);
    }
}

// Inputs leave from the caller's thread while requests go through the sender thread: a datagram
// must still leave behind every one sent before it, or the relay drops the older input's state.
TEST_F(UDPSocketTest, DatagramsLeaveInTheOrderSentWhateverThreadSendsThem) {
    const std::vector<uint8_t> commands = {100, 22, 100, 100, 30, 22, 100, 105, 100, 30, 100, 100};
    for (const uint8_t cmd : commands) {
        CSPkg pkg;
        if (cmd == 100) pkg.stBody.Set<cs_relay::CSInputNtf>();
        else if (cmd == 22) pkg.stBody.Set<cs_relay::CSLoginReq>();
        else if (cmd == 30) pkg.stBody.Set<cs_relay::CSLogoutReq>();
        else pkg = Ping(7);
        socket.SendPkg(pkg, cmd, cmd == 100 ? 2 : 1);
    }
    std::vector<std::pair<uint32_t, uint8_t>> want;
    for (size_t i = 0; i < commands.size(); ++i)
        for (int k = 0; k < (commands[i] == 100 ? 2 : 1); ++k)
            want.emplace_back(static_cast<uint32_t>(i + 1), commands[i]);
    std::vector<std::pair<uint32_t, uint8_t>> got;
    // The requests' resends come 200 ms later, after the first copies.
    while (got.size() < want.size()) {
        auto r = peer.Receive(1000);
        if (!r) break;
        got.emplace_back(r->pkg.stHead.dwSeqNo, r->pkg.stHead.bCmd);
    }
    EXPECT_EQ(got, want);
}

// Every receiving rule holds whoever reads the socket: the receiver thread, or the owner's Update.
class UDPSocketEitherReaderTest : public UDPSocketTest, public ::testing::WithParamInterface<bool> {
  protected:
    UDPSocketEitherReaderTest() { socket.SetOwnerReceives(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Readers, UDPSocketEitherReaderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("OwnerReads") : std::string("ThreadReads");
                         });

TEST_P(UDPSocketEitherReaderTest, RequestIsResentUntilAnsweredAndTheReplyDeliveredOnce) {
    CSPkg login;
    login.stBody.Set<cs_relay::CSLoginReq>().bFramePerSec = 30;
    socket.SendPkg(login, 22);
    auto first = peer.ReceiveCmd(22);
    auto again = peer.ReceiveCmd(22);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->bytes, again->bytes);

    CSPkg ack;
    ack.stBody.Set<cs_relay::CSLoginAck>();
    peer.Send(ack, 23, sdk.RoomID(), 2, 1);
    peer.Send(ack, 23, sdk.RoomID(), 2, 1);
    // A reply that answers nothing pending is dropped as well.
    peer.Send(ack, 23, sdk.RoomID(), 2, 99);
    CSPkg frames;
    frames.stBody.Set<cs_relay::CSFrameBufNtf>();
    peer.Send(frames, 103, sdk.RoomID(), 2, 0);  // marks the end of the replies
    DeliverUntil(2);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].bCmd, 23);
    EXPECT_EQ(delivered[1].bCmd, 103);

    // Answered: at most a copy already under way arrives after the reply.
    int late = 0;
    while (peer.Receive(450)) ++late;
    EXPECT_LE(late, 1);
}

TEST_P(UDPSocketEitherReaderTest, DropsPacketsOfOtherPeersRoomsAndSeats) {
    CSPkg kick;
    kick.stBody.Set<cs_relay::CSKickoutNtf>().iResult = 7;
    ASSERT_TRUE(Greet());

    testing::UdpTestPeer stranger;
    stranger.SetTarget(peer.LastSender());
    stranger.Send(kick, 107, sdk.RoomID(), 2, 0);
    cs_relay::RoomID other = sdk.RoomID();
    other.dwID = 306;
    peer.Send(kick, 107, other, 2, 0);
    peer.Send(kick, 107, sdk.RoomID(), 3, 0);
    peer.SendBytes({});
    peer.SendBytes(std::vector<uint8_t>(1100, 0));
    peer.SendBytes({0, 19, 0});  // does not unpack
    CSPkg frames;
    frames.stBody.Set<cs_relay::CSFrameBufNtf>();
    peer.Send(frames, 103, sdk.RoomID(), 2, 0);
    DeliverUntil(1);
    socket.Update();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].bCmd, 103);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"error roomid", "pkg not mine, ignore it"}));
}

// While the owner reads, a request's reply must still stop its resending when it arrives, not at
// the owner's next Update: the receiver thread watches the socket while a request is pending.
TEST_F(UDPSocketTest, AReplyStopsItsRequestsResendingWhileTheOwnerDoesNotUpdate) {
    socket.SetOwnerReceives(true);
    CSPkg login;
    login.stBody.Set<cs_relay::CSLoginReq>().bFramePerSec = 30;
    socket.SendPkg(login, 22);
    ASSERT_TRUE(peer.ReceiveCmd(22));
    CSPkg ack;
    ack.stBody.Set<cs_relay::CSLoginAck>();
    peer.Send(ack, 23, sdk.RoomID(), 2, 1);
    // Unanswered, copies would follow every 200 ms; at most one already under way may come.
    int late = 0;
    while (late < 4 && peer.Receive(650)) ++late;
    EXPECT_LE(late, 1);
    socket.Update();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].bCmd, 23);
}

// The owner takes the reading over and hands it back while datagrams keep coming: none is lost or
// delivered twice, and they come in the order sent.
TEST_F(UDPSocketTest, ReadingChangesHandsBetweenOwnerAndThreadWithoutLosingADatagram) {
    const std::vector<bool> ownerReads = {true, false, true, true, false, false, true};
    ASSERT_TRUE(Greet());
    CSPkg frames;
    frames.stBody.Set<cs_relay::CSFrameBufNtf>();
    uint32_t seq = 0;
    for (const bool owner : ownerReads) {
        socket.SetOwnerReceives(owner);
        for (int k = 0; k < 3; ++k) peer.Send(frames, 103, sdk.RoomID(), 2, ++seq);
        DeliverUntil(seq);
        EXPECT_EQ(socket.OwnerReceives(), owner);
    }
    socket.Update();
    ExpectDeliveredInOrder(seq);
}

// Datagrams are read in batches: bursts that end inside, at and past a batch's end all arrive
// whole, once each and in the order sent.
TEST_P(UDPSocketEitherReaderTest, BurstsArriveWholeAndInOrderWhereverABatchEnds) {
    // Room for the longest burst while nobody reads (the relay's own size).
    socket.Free();
    ASSERT_TRUE(socket.Init(UDPSocket::EndPoint(peer.Addr()), 8192, 1'048'576));
    socket.SetOwnerReceives(GetParam());
    ASSERT_TRUE(Greet());
    CSPkg frames;
    frames.stBody.Set<cs_relay::CSFrameBufNtf>();
    uint32_t seq = 0;
    for (const int burst : {1, 15, 16, 17, 33, 40}) {
        SCOPED_TRACE(burst);
        for (int k = 0; k < burst; ++k) peer.Send(frames, 103, sdk.RoomID(), 2, ++seq);
        DeliverUntil(seq);
    }
    socket.Update();
    ExpectDeliveredInOrder(seq);
}

TEST_P(UDPSocketEitherReaderTest, NothingIsSentOrDeliveredAfterFree) {
    CSPkg ping = Ping(1);
    socket.SendPkg(ping, 105);
    ASSERT_TRUE(peer.Receive());
    socket.Free();
    EXPECT_FALSE(socket.Working());
    socket.SendPkg(ping, 105);
    EXPECT_FALSE(peer.Receive(200));
    peer.Send(ping, 105, sdk.RoomID(), 2, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    socket.Update();
    EXPECT_TRUE(delivered.empty());
}

TEST(UDPSocketAddressTest, ResolvesNamesAndRefusesWhatIsNoAddress) {
    sockaddr_in ep{};
    std::string error;
    ASSERT_TRUE(UDPSocket::Resolve("127.0.0.1", 6035, ep, error));
    EXPECT_EQ(UDPSocket::EndPointText(ep), "127.0.0.1:6035");
    ASSERT_TRUE(UDPSocket::Resolve("localhost", 7000, ep, error)) << error;
    EXPECT_EQ(UDPSocket::EndPointText(ep), "127.0.0.1:7000");
    EXPECT_FALSE(UDPSocket::Resolve("", 7000, ep, error));
    EXPECT_FALSE(UDPSocket::Resolve("no-such-host.invalid", 7000, ep, error));
    EXPECT_FALSE(UDPSocket::Resolve("127.0.0.1", 70000, ep, error));

    cs_relay::RelayAddr relay;
    relay.ulRelayIP = 10u | 20u << 8 | 30u << 16 | 40u << 24;
    relay.wRelayPort = 7000;
    EXPECT_EQ(UDPSocket::EndPointText(UDPSocket::EndPoint(relay)), "10.20.30.40:7000");
    EXPECT_EQ(UDPSocket::IpText(relay.ulRelayIP), "10.20.30.40");
}

}  // namespace
}  // namespace naval::libKandrel
