/*
 * Checks the scoring arithmetic on fixed result lists, then a live run against a local peer that
 * leaves the first three pings unanswered. The live run can't predict echo times, so it compares
 * the tester's figures with those computed from its own results.
 */
#include "relay/Pinger.h"

#include <gtest/gtest.h>

#include "relay/RelayTestUtil.h"
#include "relay/UdpTestPeer.h"

namespace naval::libKandrel {
namespace {

constexpr uint32_t L = Pinger::kLost;

struct ScoreCase {
    const char* name;
    std::vector<uint32_t> results;
    uint32_t avg, max;
    float lostRate;
    uint32_t score;
};

TEST(PingerTest, ScoresFollowWorstEchoAndLoss) {
    // Averages are cut to whole milliseconds: with two lost, 740 / 8 = 92.5 gives 92. With four
    // lost, 0.2 * 800 / 0.8 = 200 is added to the worst echo of 200, making 400. The slow echo has
    // no loss and is merely capped at 1,000.
    const ScoreCase cases[] = {
        {"no loss", {20, 25, 30, 40, 22, 35, 21, 33, 38, 24}, 28, 40, 0.0f, 40},
        {"two lost", {180, 50, 60, 70, 80, 90, 100, 110, L, L}, 92, 180, 0.2f, 180},
        {"three lost", {100, 90, 80, 70, 60, 50, 40, L, L, L}, 70, 100, 0.3f, 212},
        {"four lost", {200, 100, 100, 100, 100, 100, L, L, L, L}, 116, 200, 0.4f, 400},
        {"all lost", {L, L, L, L, L, L, L, L, L, L}, L, L, 1.0f, 1000},
        {"slow echo", {1005, 10, 10, 10, 10, 10, 10, 10, 10, 10}, 109, 1005, 0.0f, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Pinger::Analysis a = Pinger::AnalysisPingResult(c.results);
        EXPECT_EQ(a.avgPing, c.avg);
        EXPECT_EQ(a.maxPing, c.max);
        EXPECT_FLOAT_EQ(a.lostRate, c.lostRate);
        EXPECT_EQ(Pinger::Score(a.maxPing, a.lostRate), c.score);
    }
}

// A relay that echoes every ping but the first `lose`.
TEST(PingerTest, TenPingsOverItsOwnSocketLostOnesTimeOut) {
    testing::ConfigGuard guard;
    testing::RecordingLogger log;
    // A real clock is needed here, as the unanswered pings have to run into their timeout.
    SystemClock clock;
    // The tester keeps a reference to this context, so it is declared first and outlives it.
    RelayContext sdk(log, clock);
    sdk.SetProject(1);
    sdk.SetRoom(77);
    sdk.SetSelfSeatIndex(2);
    testing::UdpTestPeer relay;
    Pinger pinger(sdk, relay.Addr());
    std::vector<int> orders;
    for (int i = 0; i < Pinger::PING_TIMES; ++i) {
        auto got = relay.ReceiveCmd(105);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->pkg.stHead.bSeatIdx, 2);
        // Sequence numbers start at 1 on the tester's own socket, while order ids start at 0.
        EXPECT_EQ(got->pkg.stHead.dwSeqNo, static_cast<uint32_t>(i + 1));
        const int order = got->pkg.stBody.Get<cs_relay::CSPingNtf>()->iClientOrderID;
        orders.push_back(order);
        if (order < 3) continue;
        cs_relay::CSPkg echo;
        echo.stBody.Set<cs_relay::CSPingNtf>().iClientOrderID = order;
        // The echo goes out with sequence number 0; the tester matches it by the order id in the
        // body alone.
        relay.Send(echo, 105, sdk.RoomID(), 2, 0);
    }
    EXPECT_EQ(orders, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    while (!pinger.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto& results = pinger.Results();
    ASSERT_EQ(results.size(), 10u);
    // Order ids 0, 1 and 2 got no echo and end as lost.
    EXPECT_EQ(std::count(results.begin(), results.end(), Pinger::kLost), 3);
    // The echo times are the machine's; the score is what they give with three in ten lost.
    const Pinger::Analysis a = Pinger::AnalysisPingResult(results);
    EXPECT_FLOAT_EQ(a.lostRate, 0.3f);
    EXPECT_EQ(pinger.AvgPing(), a.avgPing);
    EXPECT_EQ(pinger.MaxPingConsiderLostRate(), Pinger::Score(a.maxPing, 0.3f));
    // A loss of 30% raises even the fastest echo an eighth of the way to 1,000 ms.
    EXPECT_GE(pinger.MaxPingConsiderLostRate(), 125u);
    EXPECT_LE(pinger.MaxPingConsiderLostRate(), 1000u);
}

}  // namespace
}  // namespace naval::libKandrel
