/*
 * Plays the center server, and where needed the relays, with UDP peers on the local machine and
 * checks what the connection sends, raises and logs. Nothing moves unless the test calls Update,
 * so waiting for a result means pumping it in a loop with a deadline. Scripted replies carry the
 * sequence number of the request they answer. The tests cover a full selection with a ping test,
 * the failing replies and the lag report.
 */
#include "relay/CenterServerConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "relay/Config.h"
#include "relay/RelayTestUtil.h"
#include "relay/UdpTestPeer.h"

namespace naval::libKandrel {
namespace {

using namespace cs_relay;

// The order of the members matters: conn is built after the log, clock, context and center peer it
// works with, and is destroyed before them, so its workers are joined while these still exist.
class CenterServerConnectionTest : public ::testing::Test {
  protected:
    CenterServerConnectionTest() : sdk(log, clock) {
        sdk.SetProject(1);
        sdk.SetRoom(88);
        sdk.SetSelfSeatIndex(0);
        sdk.SetSeatCount(2);
        conn.OnError.Add([this](int id, int param) { errors.emplace_back(id, param); });
        conn.OnRelaySelected.Add([this](const RelayAddr& a) { selected.push_back(a.wRelayPort); });
        EXPECT_TRUE(conn.Init("127.0.0.1", center.Port()));
    }

    // Runs Update until the center peer gets a packet of command `cmd`.
    std::optional<testing::UdpTestPeer::Received> PumpFor(uint8_t cmd) {
        // Packets of other commands are read and dropped on the way. After five seconds the result
        // is empty, so a missing packet fails the test instead of hanging it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            conn.Update(0);
            if (auto r = center.Receive(1)) {
                if (r->pkg.stHead.bCmd == cmd) return r;
            }
        }
        return std::nullopt;
    }

    testing::ConfigGuard guard;
    testing::RecordingLogger log;
    SystemClock clock;
    RelayContext sdk;
    testing::UdpTestPeer center;
    CenterServerConnection conn{sdk};
    std::vector<std::pair<int, int>> errors;
    std::vector<uint16_t> selected;
};

TEST_F(CenterServerConnectionTest, PingTestReportsEveryCandidateInOrderThenSelects) {
    // Removes the pause in tFNGetRelay, so that request 13 follows the acknowledgement at once.
    Config::MIN_ELAPSE_BETWEEN_PING_TEST_AND_GET_RELAY = 0;
    testing::UdpTestPeer relays[3];
    std::atomic<bool> echoing{true};
    // Relays 0 and 2 echo every ping; relay 1 stays silent.
    std::thread echo([&] {
        // Needs its own thread, because the test thread is busy pumping the connection while the
        // pings run. Copying iClientOrderID into the echo ties it to its ping.
        while (echoing) {
            for (int i : {0, 2}) {
                if (auto r = relays[i].Receive(1)) {
                    CSPkg back;
                    back.stBody.Set<CSPingNtf>().iClientOrderID =
                        r->pkg.stBody.Get<CSPingNtf>()->iClientOrderID;
                    relays[i].Send(back, 105, r->pkg.stHead.stRoomID, r->pkg.stHead.bSeatIdx, 0);
                }
            }
        }
    });
    conn.BeginSelectRelay(88, true);
    auto req = center.ReceiveCmd(4);
    ASSERT_TRUE(req);
    CSPkg candidates;
    CSPingTargetAck& ack = candidates.stBody.Set<CSPingTargetAck>();
    ack.bRelayAddrCount = 3;
    ack.astRelayAddr = {relays[0].Addr(), relays[1].Addr(), relays[2].Addr()};
    center.Send(candidates, 5, sdk.RoomID(), 0, req->pkg.stHead.dwSeqNo);

    auto report = PumpFor(10);
    // Joined before the next ASSERT, which leaves the test on failure and would then destroy a
    // running thread.
    echoing = false;
    echo.join();
    ASSERT_TRUE(report);
    const CSReportPingReq& r = *report->pkg.stBody.Get<CSReportPingReq>();
    ASSERT_EQ(r.bRelayPingCount, 3);
    // The ports show that the report keeps the order of the candidate list and does not sort by
    // ping.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.astRelayPing[i].stRelayAddr.wRelayPort, relays[i].Port());
    EXPECT_LT(r.astRelayPing[0].dwPing, 1000u);
    // The silent relay is still reported, with exactly 1000, and the two that answer must stay
    // below that.
    EXPECT_EQ(r.astRelayPing[1].dwPing, 1000u);
    EXPECT_LT(r.astRelayPing[2].dwPing, 1000u);

    CSPkg reportAck;
    // No result is set, and the default counts as success; otherwise request 13 below would not
    // come.
    reportAck.stBody.Set<CSReportPingAck>();
    center.Send(reportAck, 11, sdk.RoomID(), 0, report->pkg.stHead.dwSeqNo);
    auto get = PumpFor(13);
    ASSERT_TRUE(get);
    CSPkg chosen;
    chosen.stBody.Set<CSGetRelayAck>().stRelayAddr = relays[2].Addr();
    center.Send(chosen, 14, sdk.RoomID(), 0, get->pkg.stHead.dwSeqNo);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (selected.empty() && std::chrono::steady_clock::now() < end) conn.Update(0);
    // Comparing the whole vector also proves that the selection was raised once.
    EXPECT_EQ(selected, std::vector<uint16_t>{relays[2].Port()});
    EXPECT_FALSE(conn.Connecting());
    EXPECT_TRUE(errors.empty());
}

// Sends one failing reply per round and expects exactly one error, with its id, its parameter and
// its log line. The first row has result 0 but no relays and so gives the empty-list error with
// parameter 0; the second has a relay but result 4, which is checked before the count.
TEST_F(CenterServerConnectionTest, FailedRepliesRaiseTheirErrors) {
    struct Case {
        uint8_t cmd;
        int result;
        uint8_t count;
        std::pair<int, int> error;
        const char* line;
    };
    const Case cases[] = {
        {5, 0, 0, {1000, 0}, "no relay fetched!"},
        {5, 4, 1, {1001, 4}, "get ping target error: 4"},
        {11, 6, 0, {1002, 6}, "ping test acknowledge failed: 6"},
        {14, -2, 0, {1003, -2}, "select relay failed: -2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        errors.clear();
        // Each round starts a fresh selection, which provides a new pending request to answer.
        // Replies 11 and 14 can come straight after request 4, because OnRecvPacket goes by the
        // command and not by the step.
        conn.BeginSelectRelay(88, false);
        auto req = center.ReceiveCmd(4);
        ASSERT_TRUE(req);
        CSPkg reply;
        if (c.cmd == 5) {
            CSPingTargetAck& ack = reply.stBody.Set<CSPingTargetAck>();
            ack.iResult = c.result;
            ack.bRelayAddrCount = c.count;
        } else if (c.cmd == 11) {
            reply.stBody.Set<CSReportPingAck>().iResult = c.result;
        } else {
            reply.stBody.Set<CSGetRelayAck>().iResult = c.result;
        }
        // The socket passes a reply only under a pending request's number: each answers the
        // request 4 just sent.
        center.Send(reply, c.cmd, sdk.RoomID(), 0, req->pkg.stHead.dwSeqNo);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (errors.empty() && std::chrono::steady_clock::now() < end) conn.Update(0);
        EXPECT_EQ(errors, (std::vector<std::pair<int, int>>{c.error}));
        EXPECT_TRUE(log.HasError(c.line));
    }
}

TEST_F(CenterServerConnectionTest, LagReportGoesOnceWithItsLine) {
    RelayAddr addr;
    addr.wRelayPort = 7000;
    // Four different numbers, so that swapped arguments would show. The log names the lag before
    // the total, the reverse of the parameter order.
    conn.ReportLag(addr, 6, 5, 7, 8);
    auto lag = center.ReceiveCmd(108);
    ASSERT_TRUE(lag);
    const CSReportLagNtf& ntf = *lag->pkg.stBody.Get<CSReportLagNtf>();
    EXPECT_EQ(ntf.dwGameTime, 6u);
    EXPECT_EQ(ntf.dwLagTime, 5u);
    EXPECT_EQ(log.Info().back(),
              "reporting lag of cs_relay.RelayAddr, lagSec = 5, totalSec = 6, avgPing = 7, maxPing=8");
    EXPECT_FALSE(center.Receive(300));  // never resent
}

}  // namespace
}  // namespace naval::libKandrel
