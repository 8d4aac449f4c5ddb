// Rooms of relay clients through the Python test relay (tests/peers/relay_server.py).

#include "RelayScenario.h"

#include <gtest/gtest.h>

namespace naval::relaytest {
namespace {

using libKandrel::ErrorID;

// Puts loss, copies, reordering and delay on both directions at once and expects three clients to
// end with the same 150 frames. The fixed seed is handed to the relay for its fault choices.
TEST(RelayScenarioTest, RoomThroughALossyRelayGetsTheSameFrames) {
    ScenarioOptions o;
    o.clients = 3;
    o.frames = 150;
    o.loss = 0.2;
    o.dup = 0.05;
    o.reorder = 0.05;
    o.delayMs = 5;
    o.seed = 11;
    const auto r = RunScenario(o);
    ASSERT_TRUE(r.started) << r.error;
    const std::string summary = r.Summary();
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.NoErrors()) << summary;
    EXPECT_TRUE(r.identical) << summary;
    EXPECT_TRUE(r.inOrder) << summary;
    EXPECT_TRUE(r.inputsComplete) << summary;
    // Shows that frames were really lost and fetched again; without it a quiet link would pass the
    // test too.
    EXPECT_GT(r.framesResent, 0) << summary;
    // At least one resend request was made, and none named more than 32 ranges.
    EXPECT_GT(r.maxRangesPerRequest, 0);
    EXPECT_LE(r.maxRangesPerRequest, 32);
    for (const auto& c : r.clients) {
        EXPECT_TRUE(c.problem.empty()) << c.problem;
        EXPECT_GT(c.statesOmitted, 0);  // restored on every side by repeatStateInput
    }
    // at() throws when the peer reported no such key, so missing statistics fail the test too.
    EXPECT_EQ(r.peerStats.at("bad"), 0);
}

// One copy of each input at 20% loss each way: about one event in five needs its input sent
// again, and every event sent must be in the frames exactly once.
TEST(RelayScenarioTest, EveryEventSentReachesTheFramesUnderLoss) {
    ScenarioOptions o;
    o.clients = 5;
    o.frames = 300;
    o.loss = 0.2;
    o.dup = 0.05;
    o.reorder = 0.05;
    o.delayMs = 5;
    o.seed = 23;
    o.redundance = 1;
    const auto r = RunScenario(o);
    ASSERT_TRUE(r.started) << r.error;
    const std::string summary = r.Summary();
    EXPECT_TRUE(r.NoErrors()) << summary;
    EXPECT_TRUE(r.identical) << summary;
    // 240 input steps with an event every 11 give 22 for each of the five clients, 110 in all. The
    // lower bound leaves room for steps skipped after a stall.
    EXPECT_GT(r.eventsSent, 80) << summary;
    // The three counts come from different places: the clients' sends, the relay's statistics and
    // the frames. Equality at both steps shows that nothing was lost or doubled on the way.
    EXPECT_EQ(r.eventsInFrames, r.eventsSent) << summary;
    EXPECT_EQ(r.eventsTaken, r.eventsSent) << summary;
    EXPECT_TRUE(r.inputsComplete) << summary;
    EXPECT_GT(r.inputResends, 0) << summary;
    // A given-up input would mean that a client stopped resending while events were still owed.
    EXPECT_EQ(r.inputsGivenUp, 0) << summary;
    EXPECT_GT(r.peerStats.at("input_dups"), 0) << "copies the relay had taken in already are dropped";
}

// Uses the default two clients on a link without loss, so the expected counts are exact. The room
// must play on normally while the peer mixes in packets meant for others.
TEST(RelayScenarioTest, ForeignAndStrayPacketsAreDropped) {
    ScenarioOptions o;
    o.frames = 90;
    o.peerArgs = {"--stray", "--wrong-room", "--wrong-seat"};
    const auto r = RunScenario(o);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_TRUE(r.NoErrors()) << r.Summary();
    EXPECT_TRUE(r.identical) << r.Summary();
    // Confirms that the peer did send such packets, so the checks on the clients mean something.
    EXPECT_GT(r.peerStats.at("faults_sent"), 0);
    EXPECT_EQ(r.peerStats.at("lag_reports"), 2);  // sent once each, nothing lost on this link
    // One for each client, which RunClient waits for after Disconnect.
    EXPECT_EQ(r.peerStats.at("logouts"), 2);
    for (const auto& c : r.clients) {
        // Dropped packets leave a logged error line but raise no OnError, which is why NoErrors
        // holds above.
        EXPECT_TRUE(c.HasErrorLine("error roomid"));
        EXPECT_TRUE(c.HasErrorLine("pkg not mine, ignore it"));
    }
}

// `delays` and `losses` list one value per relay, and `expected` is the index of the relay to be
// chosen. With an empty `losses` RunScenario leaves the option out.
struct PingCase {
    const char* delays;
    const char* losses;
    int expected;
};

// GoogleTest finds this by argument lookup and prints the case readably in failure messages, so it
// stays in the namespace of the type.
void PrintTo(const PingCase& c, std::ostream* os) {
    *os << "delays " << c.delays << " losses " << c.losses;
}

class PingTestScenario : public ::testing::TestWithParam<PingCase> {};

// Checks the choice from both ends: the index the peer reports as selected and the port each
// client really used. Thirty frames mean no inputs are sent, which this test does not need.
TEST_P(PingTestScenario, PicksTheCandidateTheScoresSay) {
    ScenarioOptions o;
    o.frames = 30;
    o.pingTest = true;
    o.relays = 3;
    o.pingDelay = GetParam().delays;
    o.pingLoss = GetParam().losses;
    const auto r = RunScenario(o);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_TRUE(r.NoErrors()) << r.Summary();
    EXPECT_EQ(r.selectedRelay, GetParam().expected);
    for (const auto& c : r.clients)
        EXPECT_EQ(c.relayPort, r.relayPorts.at(static_cast<size_t>(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(Relays, PingTestScenario,
                         ::testing::Values(PingCase{"60,10,30", "", 1},
                                           // four of ten lost: about 250 ms, worse than 30 ms
                                           PingCase{"60,10,30", "0,4,0", 2}),
                         [](const ::testing::TestParamInfo<PingCase>& info) {
                             // Test names must be unique, so a further case expecting a relay
                             // already listed here needs another naming scheme.
                             return "Expects" + std::to_string(info.param.expected);
                         });

// One way for the peer to misbehave, with the error and parameter that every client must report
// for it. `name` becomes part of the test name, so it has to be letters and digits.
struct FaultCase {
    const char* name;
    std::vector<std::string> peerArgs;
    bool pingTest;
    ErrorID error;
    int param;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class FaultScenario : public ::testing::TestWithParam<FaultCase> {};

// Each client must end with exactly the one error of its case. A summary with a second or missing
// error fails through AllErrorsAre.
TEST_P(FaultScenario, EndsInItsError) {
    ScenarioOptions o;
    o.frames = 60;
    o.peerArgs = GetParam().peerArgs;
    o.pingTest = GetParam().pingTest;
    // Short enough for the silent-server cases to time out well before the 8-second deadline ends
    // the clients' loop.
    o.serverTimeoutMs = 1000;
    o.deadlineMs = 8000;
    const auto r = RunScenario(o);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_TRUE(r.AllErrorsAre(GetParam().error, GetParam().param)) << r.Summary();
}

// In the --fail cases the expected parameter is the number after the equals sign, as 3 for "5=3",
// except for LoginRefused, which expects 0. ReportFailed is the one case that turns the ping test
// on, since it concerns the ping report.
INSTANTIATE_TEST_SUITE_P(
    Peer, FaultScenario,
    ::testing::Values(
        FaultCase{
            "CandidatesFailed", {"--fail", "5=3"}, false, ErrorID::ERR_CENTER_GET_PING_TARGET_FAILED, 3},
        FaultCase{
            "NoCandidates", {"--empty-candidates"}, false, ErrorID::ERR_CENTER_GET_PING_TARGET_EMPTY, 0},
        FaultCase{"ReportFailed", {"--fail", "11=4"}, true, ErrorID::ERR_CENTER_ACK_PING_REPORT_FAILED, 4},
        FaultCase{"SelectionFailed", {"--fail", "14=6"}, false, ErrorID::ERR_CENTER_SELECT_RELAY_FAILED, 6},
        FaultCase{"LoginRefused", {"--fail", "23=5"}, false, ErrorID::ERR_RELAY_LOGIN_FAILED, 0},
        FaultCase{"Kicked", {"--kick-at", "20", "--kick-result", "9"}, false, ErrorID::ERR_RELAY_KICK, 9},
        FaultCase{"CenterSilent", {"--silent", "center"}, false, ErrorID::ERR_CENTER_TIMEOUT, 5},
        FaultCase{"RelaySilent", {"--silent", "relay"}, false, ErrorID::ERR_RELAY_TIMEOUT, 23}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace naval::relaytest
