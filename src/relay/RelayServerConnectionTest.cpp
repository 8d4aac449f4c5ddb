/*
 * Tests the relay connection over real UDP against a peer that each test drives by hand. The
 * fixture opens the connection, LogIn takes it through the login exchange, and afterwards a test
 * calls Input or sends packets from the peer and pumps Update until the effect shows. Two times
 * are at work: datagrams need real time to arrive, while timeouts, re-sends, pings and stalls
 * depend on the fake clock, which stands still unless the test moves it.
 */
#include "relay/RelayServerConnection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "relay/Config.h"
#include "relay/ErrorID.h"
#include "relay/RelayTestUtil.h"
#include "relay/UdpTestPeer.h"

namespace naval::libKandrel {
namespace {

using namespace cs_relay;
using testing::MakeFrame;
using testing::MakeNtf;

// One relay connection against a hand-driven relay, on a clock the test moves.
class RelayServerConnectionTest : public ::testing::Test {
  protected:
    RelayServerConnectionTest() : sdk(log, clock) {
        Config::ENABLE_BUFFERING = false;
        Config::MIN_FRAME_BUFFER_SIZE = 1;
        // The context must be filled before the connection is built, because the constructor reads
        // the room. Seat 1 is the own seat that later decides which input of a frame confirms
        // ours.
        sdk.SetProject(1);
        sdk.SetRoom(305);
        sdk.SetSelfSeatIndex(1);
        sdk.SetSeatCount(2);
        conn = std::make_unique<RelayServerConnection>(sdk, "/nonexistent/");
        conn->OnError.Add([this](int id, int param) { errors.emplace_back(id, param); });
        conn->OnLoginSuccess.Add([this] { ++logins; });
        conn->OnFirstFrame.Add([this] { ++firstFrames; });
        EXPECT_TRUE(conn->Init(relay.Addr(), false));
    }

    template <class P>
    void PumpUntil(P done) {
        // The limit is two seconds of real time, since the fake clock does not move in this loop.
        // A condition that already holds returns without a single Update.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        bool ok = done();
        while (!ok && std::chrono::steady_clock::now() < end) {
            conn->Update(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ok = done();
        }
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_TRUE(ok);
    }

    // Logs in and takes the first resend request.
    void LogIn() {
        conn->Login();
        auto req = relay.ReceiveCmd(22);
        ASSERT_TRUE(req);
        const auto& login = *req->pkg.stBody.Get<CSLoginReq>();
        EXPECT_EQ(login.bFramePerSec, 30);
        EXPECT_EQ(login.bSeatCount, 2);
        EXPECT_EQ(login.bReconnect, 0);
        CSPkg ack;
        // The result stays at its default of 0, which the connection takes as acceptance.
        ack.stBody.Set<CSLoginAck>();
        relay.Send(ack, 23, sdk.RoomID(), 1, req->pkg.stHead.dwSeqNo);
        ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return conn->Logined(); }));
        auto first = relay.ReceiveCmd(102);
        ASSERT_TRUE(first);
        const auto& r = *first->pkg.stBody.Get<CSResendNtf>();
        ASSERT_EQ(r.bCSResendCount, 1);
        // No frame has been received yet, so the request starts at frame 0.
        EXPECT_EQ(r.astCSResend[0].dwFrameNo, 0u);
        EXPECT_EQ(r.astCSResend[0].dwFrameCount, 0x7FFFFFFFu);
        // Exact equality works because the fake clock has not moved since the request was stamped.
        EXPECT_EQ(r.llTicks, clock.NowTicks());
    }

    // `seq` goes into the packet's head, where the connection reads it as the newest of its own
    // packets that the relay has taken in.
    void SendFrames(const std::vector<CSFrame>& frames, uint32_t seq) {
        CSPkg pkg;
        pkg.stBody.Set<CSFrameBufNtf>() = MakeNtf(frames);
        relay.Send(pkg, 103, sdk.RoomID(), 1, seq);
    }

    static CSInput State(std::vector<uint8_t> bytes, int events = 0) {
        CSInput in;
        in.bByteCount = static_cast<uint8_t>(bytes.size());
        // The arrays always hold at least one element, even when the count is 0. Tests can
        // therefore fill astEvent[0] directly, and the counts alone say what is sent.
        in.szByte = bytes.empty() ? std::vector<uint8_t>(1) : bytes;
        in.bEventCount = static_cast<uint8_t>(events);
        in.astEvent.assign(std::max(1, events), CSInputEvent{});
        return in;
    }

    // The next input notice the relay gets: its sequence number and state byte count.
    std::pair<uint32_t, int> NextInput() {
        auto r = relay.ReceiveCmd(100);
        // A byte count of -1 cannot occur in a packet, so a missing input fails the caller's
        // comparison instead of passing as an empty state.
        if (!r) return {0, -1};
        return {r->pkg.stHead.dwSeqNo, r->pkg.stBody.Get<CSInputNtf>()->stCSInput.bByteCount};
    }

    // Members are built in this order and destroyed in reverse: the context needs the logger and
    // clock, and the connection must go before the context and the peer it uses.
    testing::ConfigGuard guard;
    testing::RecordingLogger log;
    testing::FakeClock clock;
    RelayContext sdk;
    testing::UdpTestPeer relay;
    std::unique_ptr<RelayServerConnection> conn;
    std::vector<std::pair<int, int>> errors;
    int logins = 0, firstFrames = 0;
};

// Follows one state through its life: sent whole until a frame packet's head reaches the number of
// the change, then left out, then sent whole again after the next change.
TEST_F(RelayServerConnectionTest, UnchangedStateIsLeftOutOnceTheRelayHasIt) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    CSInput a = State({1, 2, 3});
    conn->Input(a, 0);
    const auto [changeSeq, bytes] = NextInput();
    EXPECT_EQ(bytes, 3);
    EXPECT_EQ(conn->LatestSeqNoOfInputChanging(), static_cast<int32_t>(changeSeq));
    CSInput again = State({1, 2, 3});
    conn->Input(again, 0);
    EXPECT_EQ(NextInput().second, 3);  // not acknowledged yet: sent whole

    // The head carries the number of the change itself, the lowest value that lets the state bytes
    // be dropped.
    SendFrames({MakeFrame(0)}, changeSeq);
    ASSERT_NO_FATAL_FAILURE(
        PumpUntil([&] { return conn->LatestSeqNoOfReceiving() == static_cast<int32_t>(changeSeq); }));
    SendFrames({MakeFrame(1)}, changeSeq - 1);  // an older head number changes nothing
    // Waiting for frame 1 proves that the packet with the older number was handled; only then does
    // the unchanged value below say anything.
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return conn->Buffer().LatestRecvedFrameNo() == 1; }));
    EXPECT_EQ(conn->LatestSeqNoOfReceiving(), static_cast<int32_t>(changeSeq));
    // Two frame packets came in, but the event is raised for the first alone.
    EXPECT_EQ(firstFrames, 1);

    CSInput quiet = State({1, 2, 3});
    conn->Input(quiet, 0);  // nothing left to send
    // Input writes the 0 into the caller's own object, which is how a caller can tell that the
    // state was left out.
    EXPECT_EQ(quiet.bByteCount, 0);
    CSInput withEvent = State({1, 2, 3}, 1);
    conn->Input(withEvent, 0);  // events always go, without the state
    EXPECT_EQ(NextInput().second, 0);
    CSInput changed = State({1, 2, 4});
    conn->Input(changed, 0);
    const auto [newSeq, newBytes] = NextInput();
    EXPECT_EQ(newBytes, 3);
    EXPECT_EQ(conn->LatestSeqNoOfInputChanging(), static_cast<int32_t>(newSeq));
}

// A frame whose seat `seat` of two carries the events given.
CSFrame FrameWithEvents(uint32_t number, size_t seat, const std::vector<std::vector<uint8_t>>& events) {
    // Both seats start without events, so only the chosen one can match a pending input.
    CSFrame frame = MakeFrame(number, {{}, {}});
    CSInput& in = frame.astInput[seat];
    in.bEventCount = static_cast<uint8_t>(events.size());
    in.astEvent.assign(std::max<size_t>(1, events.size()), CSInputEvent{});
    for (size_t e = 0; e < events.size(); ++e) {
        in.astEvent[e].bByteCount = static_cast<uint8_t>(events[e].size());
        in.astEvent[e].szByte = events[e];
    }
    return frame;
}

TEST_F(RelayServerConnectionTest, InputWithEventsIsSentAgainUntilAFrameShowsIt) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    // Frames 0 and 2 are in before the input leaves: nothing up to frame 2 can hold it.
    SendFrames({MakeFrame(0, {{}, {}}), MakeFrame(2, {{}, {}})}, 0);
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return conn->Buffer().LatestRecvedFrameNo() == 2; }));

    CSInput cast = State({1}, 1);
    cast.astEvent[0].bByteCount = 2;
    cast.astEvent[0].szByte = {7, 8};
    // Frame 2 is the newest received, so the input can be confirmed by frame 3 at the earliest.
    conn->Input(cast, 1);
    auto original = relay.ReceiveCmd(100);
    ASSERT_TRUE(original);
    conn->Update(0);
    EXPECT_FALSE(relay.ReceiveCmd(100, 100)) << "nothing is due before the first gap";

    // The clock lands exactly on the due time, and an input is due from that moment on, not only
    // after it.
    clock.AdvanceMs(RelayServerConnection::kInputResendFirstMs);
    conn->Update(0);
    auto again = relay.ReceiveCmd(100);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->bytes, original->bytes);  // the same datagram, the same sequence number

    // Not the input: the gap frame 1 (older than the input), another seat, other events.
    SendFrames(
        {FrameWithEvents(1, 1, {{7, 8}}), FrameWithEvents(3, 0, {{7, 8}}), FrameWithEvents(4, 1, {{7, 9}})},
        again->pkg.stHead.dwSeqNo);
    // Once frame 4 is in, all three frames have been through the check, and the input must still
    // be waiting.
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return conn->Buffer().LatestRecvedFrameNo() == 4; }));
    EXPECT_EQ(conn->PendingInputs(), 1u);
    // The gap after the first copy is one step longer: 150 + 50 = 200 ms. The three frames sent in
    // between do not change the schedule.
    clock.AdvanceMs(RelayServerConnection::kInputResendFirstMs + RelayServerConnection::kInputResendStepMs);
    conn->Update(0);
    ASSERT_TRUE(relay.ReceiveCmd(100));

    // The right seat, the same bytes and a number of at least 3: the first frame that meets all
    // three conditions.
    SendFrames({FrameWithEvents(5, 1, {{7, 8}})}, again->pkg.stHead.dwSeqNo);
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return conn->PendingInputs() == 0; }));
    // Far beyond the next gap of 250 ms, so a copy would have gone out if the input were still
    // pending.
    clock.AdvanceMs(10'000);
    conn->Update(0);
    EXPECT_FALSE(relay.ReceiveCmd(100, 100));
    EXPECT_EQ(conn->InputEventsSent(), 1);
    EXPECT_EQ(conn->InputEventsConfirmed(), 1);
    EXPECT_EQ(conn->InputResends(), 2);
    EXPECT_EQ(conn->InputsGivenUp(), 0);
}

TEST_F(RelayServerConnectionTest, InputResendsAreBoundedInTries) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    CSInput cast = State({}, 1);
    cast.astEvent[0].bByteCount = 1;
    cast.astEvent[0].szByte = {5};
    conn->Input(cast, 1);
    const auto original = relay.ReceiveCmd(100);
    ASSERT_TRUE(original);
    int resent = 0;
    for (int i = 0; i < 3 * RelayServerConnection::kInputResendTries; ++i) {
        // A second is longer than the longest gap of 650 ms, so each pass finds the input due:
        // passes 1 to 10 send a copy, and pass 11 gives it up.
        clock.AdvanceMs(1000);
        conn->Update(0);
        // The wait is long while a copy is expected and short afterwards, where each of the 20
        // remaining passes has to run out its time.
        if (auto r = relay.ReceiveCmd(100, i < RelayServerConnection::kInputResendTries ? 2000 : 20)) {
            EXPECT_EQ(r->bytes, original->bytes);
            ++resent;
        }
    }
    EXPECT_EQ(resent, RelayServerConnection::kInputResendTries);
    // One input is given up, however many copies were sent.
    EXPECT_EQ(conn->InputsGivenUp(), 1);
    EXPECT_EQ(conn->PendingInputs(), 0u);
    EXPECT_TRUE(log.HasError("input " + std::to_string(original->pkg.stHead.dwSeqNo) + " given up after " +
                             std::to_string(RelayServerConnection::kInputResendTries) + " re-sends"));
}

TEST_F(RelayServerConnectionTest, DebugLinesOnlyWithDebugOn) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    CSInput a = State({1, 2, 3});
    conn->Input(a, 0);
    ASSERT_TRUE(relay.ReceiveCmd(100));
    EXPECT_TRUE(log.Debug().empty());
    Config::ENABLE_DEBUG = true;
    CSInput b = State({1, 2, 4});
    conn->Input(b, 0);
    ASSERT_TRUE(relay.ReceiveCmd(100));
    // Switched off before the log is read, so that nothing later in the test adds lines.
    Config::ENABLE_DEBUG = false;
    const auto debug = log.Debug();
    // rfind with position 0 can match only at the start, which makes it a test for the prefix.
    EXPECT_TRUE(std::any_of(debug.begin(), debug.end(),
                            [](const std::string& l) { return l.rfind("send input: ", 0) == 0; }));
}

TEST_F(RelayServerConnectionTest, InputsBeforeLoginOrTooLongAreRefused) {
    CSInput in = State({1});
    conn->Input(in, 0);
    EXPECT_TRUE(log.HasError("not login yet, can't send anything"));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    // 16 bytes is the last length allowed and 17 the first refused, so both sides of the limit are
    // covered.
    CSInput longest = State(std::vector<uint8_t>(16, 7));
    conn->Input(longest, 0);
    EXPECT_EQ(NextInput().second, 16);
    CSInput tooLong = State(std::vector<uint8_t>(17, 7));
    conn->Input(tooLong, 0);
    EXPECT_TRUE(log.HasError("max input length is 16, but current input length is 17"));
}

TEST_F(RelayServerConnectionTest, ResendRequestCarriesAtMost32Ranges) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    std::vector<CSFrame> frames;
    // Frames 0, 2, 4 up to 80 leave every odd number from 1 to 79 missing, each a range of its own
    // with a count of 1.
    for (uint32_t n = 0; n <= 80; n += 2) frames.push_back(MakeFrame(n));  // 40 gaps
    SendFrames(frames, 0);
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return conn->Buffer().LatestRecvedFrameNo() == 80; }));
    clock.AdvanceMs(100);
    conn->Update(0);
    // LogIn already took the first request off the peer, so this one is the request for the gaps.
    auto req = relay.ReceiveCmd(102);
    ASSERT_TRUE(req);
    const auto& r = *req->pkg.stBody.Get<CSResendNtf>();
    ASSERT_EQ(r.bCSResendCount, 32);
    EXPECT_EQ(r.astCSResend[0].dwFrameNo, 1u);
    // The gap with index i starts at 2 * i + 1, so the last of the 32 starts at 2 * 31 + 1 = 63.
    // The other 8 gaps are not in this packet.
    EXPECT_EQ(r.astCSResend[31].dwFrameNo, 63u);
    EXPECT_EQ(r.astCSResend[31].dwFrameCount, 1u);
}

TEST_F(RelayServerConnectionTest, EchoedRequestsGiveThePing) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    for (int ms : {10, 20, 30}) {
        CSPkg echo;
        // The stamp lies twice the wanted ping in the past, because the connection reports half of
        // the round trip.
        echo.stBody.Set<CSResendNtf>().llTicks = clock.now - 2 * ms * Clock::kTicksPerMillisecond;
        relay.Send(echo, 102, sdk.RoomID(), 1, 0);
        // Each value is awaited before the next echo leaves, which fixes the order of the samples
        // for the averages.
        ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return conn->LatestPing() == static_cast<uint32_t>(ms); }));
    }
    EXPECT_EQ(conn->AVGPing_Total(), 20u);
    EXPECT_EQ(conn->MaxPing(), 30u);
    // The running average goes 10, then (10 + 20) / 2 = 15, then (15 * 2 + 30) / 3 = 20.
    EXPECT_EQ(conn->AVGPing_Latest(), 20);
}

// A hostile or broken relay may echo any stamp: none may overflow the round trip or count as a
// sample; the first is logged once.
TEST_F(RelayServerConnectionTest, EchoesWithImplausibleStampsAreNoSamples) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    auto echo = [&](int64_t ticks) {
        CSPkg pkg;
        pkg.stBody.Set<CSResendNtf>().llTicks = ticks;
        relay.Send(pkg, 102, sdk.RoomID(), 1, 0);
    };
    const int64_t ms = Clock::kTicksPerMillisecond;
    echo(clock.now - 2 * 10 * ms);
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return conn->LatestPing() == 10u; }));
    // The first two are so low that subtracting them from the clock does not fit into 64 bits.
    // INT64_MAX and the stamp 1000 ms ahead give negative round trips, and the last one, two hours
    // old, exceeds the limit of 60 seconds.
    for (int64_t bad : {INT64_MIN, INT64_MIN + 1, INT64_MAX, int64_t{0}, clock.now + 1000 * ms,
                        clock.now - 2 * 3600 * 1000 * ms})
        echo(bad);
    // A good echo after the bad ones: when its ping of 30 shows, there is something to compare,
    // and the averages tell whether others slipped in.
    echo(clock.now - 2 * 30 * ms);
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return conn->LatestPing() == 30u; }));
    // (10 + 30) / 2 = 20 holds only if exactly the two good echoes were counted.
    EXPECT_EQ(conn->AVGPing_Total(), 20u);
    EXPECT_EQ(conn->MaxPing(), 30u);
    EXPECT_EQ(conn->AVGPing_Latest(), 20);
    int logged = 0;
    // The comparison yields 0 or 1, so the sum is the number of matching lines.
    for (const std::string& e : log.Errors()) logged += e.find("implausible time stamp") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

TEST_F(RelayServerConnectionTest, StallTimeCountsFromTheFirstFrameHandedOut) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    uint16_t resend, stock, recommend;
    CSFrame frame;
    // Nothing has been handed out yet, so this failed call must not open a stall.
    EXPECT_FALSE(conn->UpdateLockstep(frame, resend, stock, recommend, true));
    EXPECT_EQ(conn->LagRecord_GameTotalSec(), UINT32_MAX);
    SendFrames({MakeFrame(0)}, 0);
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return conn->Buffer().LatestRecvedFrameNo() == 0; }));
    EXPECT_TRUE(conn->UpdateLockstep(frame, resend, stock, recommend, true));
    // Opens the stall at the same clock reading at which frame 0 left.
    EXPECT_FALSE(conn->UpdateLockstep(frame, resend, stock, recommend, true));
    clock.AdvanceMs(100);
    // Adds the first 100 ms; the successful call after another 50 ms adds the rest and closes the
    // stall.
    EXPECT_FALSE(conn->UpdateLockstep(frame, resend, stock, recommend, true));
    clock.AdvanceMs(50);
    SendFrames({MakeFrame(1)}, 0);
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return conn->Buffer().LatestRecvedFrameNo() == 1; }));
    EXPECT_TRUE(conn->UpdateLockstep(frame, resend, stock, recommend, true));
    EXPECT_EQ(conn->LagRecord_LagTotalSec(), 150u);
    // Equal to the stall time, because the clock moved only while the connection was waiting for
    // frame 1.
    EXPECT_EQ(conn->LagRecord_GameTotalSec(), 150u);
}

TEST_F(RelayServerConnectionTest, RefusedLoginAndKickCloseWithTheirErrors) {
    conn->Login();
    auto req = relay.ReceiveCmd(22);
    ASSERT_TRUE(req);
    CSPkg ack;
    ack.stBody.Set<CSLoginAck>().iResult = 5;
    relay.Send(ack, 23, sdk.RoomID(), 1, req->pkg.stHead.dwSeqNo);
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return !conn->Inited(); }));
    // The error's parameter is 0 for a refused login; the relay's own result of 5 appears only in
    // the log line.
    EXPECT_EQ(errors, (std::vector<std::pair<int, int>>{{2000, 0}}));
    EXPECT_TRUE(log.HasError("login relay failed: 5"));

    errors.clear();
    // The refused connection is closed, so the kick is tried on a new one. Handlers belong to the
    // old object and have to be added again.
    conn = std::make_unique<RelayServerConnection>(sdk, "/nonexistent/");
    conn->OnError.Add([this](int id, int param) { errors.emplace_back(id, param); });
    ASSERT_TRUE(conn->Init(relay.Addr(), false));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    CSPkg kick;
    kick.stBody.Set<CSKickoutNtf>().iResult = 9;
    relay.Send(kick, 107, sdk.RoomID(), 1, 0);
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return !conn->Inited(); }));
    // For a kick the relay's result is passed on as the parameter, unlike for the refused login
    // above.
    EXPECT_EQ(errors, (std::vector<std::pair<int, int>>{{2001, 9}}));
    CSInput in = State({1});
    // Input checks for an open connection first, so this is the message after a close and not the
    // one about the login.
    conn->Input(in, 0);
    EXPECT_TRUE(log.HasError("relay connection not inited"));
}

TEST_F(RelayServerConnectionTest, SilentRelayEndsInATimeout) {
    Config::SERVER_TIMEOUT_MS = 1000;
    conn->Login();
    ASSERT_TRUE(relay.ReceiveCmd(22));
    // Exactly the limit is still in time; the timeout needs one millisecond more.
    clock.AdvanceMs(1000);
    conn->Update(0);
    EXPECT_TRUE(errors.empty());
    clock.AdvanceMs(1);
    conn->Update(0);
    // 23 is the command of the login answer, the one the connection was waiting for.
    EXPECT_EQ(errors, (std::vector<std::pair<int, int>>{{static_cast<int>(ErrorID::ERR_RELAY_TIMEOUT), 23}}));
    EXPECT_FALSE(conn->Inited());
}

TEST_F(RelayServerConnectionTest, RelaySilentInTheBattleEndsInATimeout) {
    Config::SERVER_TIMEOUT_MS = 1000;
    ASSERT_NO_FATAL_FAILURE(LogIn());
    // The login answer was the last packet heard and the clock has stood still since, so 1001 ms
    // here is 1001 ms of silence.
    clock.AdvanceMs(1001);
    conn->Update(0);
    EXPECT_EQ(errors,
              (std::vector<std::pair<int, int>>{{static_cast<int>(ErrorID::ERR_RELAY_TIMEOUT), 103}}));
    EXPECT_FALSE(conn->Inited());
}

TEST_F(RelayServerConnectionTest, LogoutReplyClosesTheConnection) {
    // Before a login this only writes a log line and leaves the connection open, so the login
    // below still works.
    conn->Logout();
    EXPECT_EQ(log.Info().back(), "not login yet, don't need logout");
    ASSERT_NO_FATAL_FAILURE(LogIn());
    EXPECT_EQ(logins, 1);
    conn->Logout();
    // The flag drops when the request is sent; the connection itself stays open until the answer
    // is handled.
    EXPECT_FALSE(conn->Logined());
    auto req = relay.ReceiveCmd(30);
    ASSERT_TRUE(req);
    CSPkg ack;
    ack.stBody.Set<CSLogoutAck>();
    relay.Send(ack, 31, sdk.RoomID(), 1, req->pkg.stHead.dwSeqNo);
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return !conn->Inited(); }));
    // A logout the client asked for is no error, so OnError stays silent.
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace naval::libKandrel
