/*
 * Drives a LockstepSDK against two UDP peers answered by hand, one as center server and one as
 * relay. The fixture points Config at the center's port, records the facade's events and errors,
 * and pumps Update until an expected effect shows up. ConnectToRelay takes a client as far as the
 * connected event; the longer tests go on from there with login, frames, pulling and leaving.
 * Replies to requests carry the request's sequence number, so the request has to be received
 * first. The rejoin cases run two clients in turn on the same folder and clock.
 */
#include "relay/LockstepSDK.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "relay/Config.h"
#include "relay/RelayTestUtil.h"
#include "relay/UdpTestPeer.h"

namespace naval::libKandrel {
namespace {

using namespace cs_relay;
namespace fs = std::filesystem;

// A facade against a hand-driven center server and relay.
class LockstepSDKTest : public ::testing::Test {
  protected:
    // The Config values are set before the facade is created and before InitWithConfig runs, and a
    // test that needs another value changes it ahead of that call. Process id and test name in the
    // folder name keep parallel runs apart.
    LockstepSDKTest() {
        folder =
            fs::temp_directory_path() / ("naval-sdk-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        Config::CENTER_SERVER_IP = "127.0.0.1";
        Config::CENTER_SERVER_PORT = center.Port();
        Config::NEED_PING_TEST = false;
        Config::MIN_FRAME_BUFFER_SIZE = 1;
        Config::ENABLE_BUFFERING = true;
        sdk = std::make_unique<LockstepSDK>(&log, &clock);
        sdk->OnConnected.Add([this] { events.push_back("connected"); });
        sdk->OnSelfReady.Add([this] { events.push_back("self ready"); });
        sdk->OnEverybodyReady.Add([this] { events.push_back("everybody ready"); });
        sdk->OnError.Add([this](ErrorID id, int param) { errors.emplace_back(id, param); });
    }
    // The facade goes first, since it works with files below the folder that is deleted next.
    ~LockstepSDKTest() override {
        sdk.reset();
        fs::remove_all(folder);
    }
    std::string Buffer() const { return (folder / "Buffer").string() + "/"; }

    // Runs the facade until the condition holds, for at most two seconds. The limit is real time
    // from the steady clock, because the fake clock handed to the facade moves only when a test
    // advances it.
    template <class P>
    void PumpUntil(P done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The condition may take a packet off a socket, so it is evaluated once per round and its
        // result kept; asking again in the assertion could lose the packet and fail.
        bool ok = done();
        while (!ok && std::chrono::steady_clock::now() < end) {
            sdk->Update(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ok = done();
        }
        // A fatal assertion leaves only this function, which is why callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(ok);
    }

    // Connects user 20 to room 7 up to the opened relay connection.
    void ConnectToRelay(const std::vector<uint32_t>& ids = {30, 10, 20}) {
        // The user id is fixed at 20, so any list passed in must contain it or Connect returns
        // false.
        ASSERT_TRUE(sdk->InitWithConfig(20, Buffer()));
        ASSERT_TRUE(sdk->Connect(7, ids));
        auto req = center.ReceiveCmd(4);
        ASSERT_TRUE(req);
        CSPkg candidates;
        // One candidate is enough: the count says how many entries of the address array are
        // filled.
        CSPingTargetAck& ack = candidates.stBody.Set<CSPingTargetAck>();
        ack.bRelayAddrCount = 1;
        ack.astRelayAddr[0] = relay.Addr();
        center.Send(candidates, 5, sdk->RoomID(), sdk->SelfSeatIndex(), req->pkg.stHead.dwSeqNo);
        // Without a ping test the relay is asked for in the same update.
        std::optional<testing::UdpTestPeer::Received> get;
        // The lambda stores the packet it polls for, so the same packet can be checked after the
        // wait.
        ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return (get = center.Receive(0)).has_value(); }));
        ASSERT_EQ(get->pkg.stHead.bCmd, 13);
        CSPkg chosen;
        chosen.stBody.Set<CSGetRelayAck>().stRelayAddr = relay.Addr();
        center.Send(chosen, 14, sdk->RoomID(), sdk->SelfSeatIndex(), get->pkg.stHead.dwSeqNo);
        ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return !events.empty(); }));
        // Holds only if the event list was empty before the call; a second client in one test
        // therefore needs the list cleared first.
        EXPECT_EQ(events, std::vector<std::string>{"connected"});
    }

    testing::ConfigGuard guard;
    // Logger and clock are declared ahead of the facade, which holds pointers to both, so they
    // outlive it when members are destroyed in reverse order.
    testing::RecordingLogger log;
    testing::FakeClock clock;
    testing::UdpTestPeer center, relay;
    fs::path folder;
    std::unique_ptr<LockstepSDK> sdk;
    std::vector<std::string> events;
    std::vector<std::pair<ErrorID, int>> errors;
};

TEST_F(LockstepSDKTest, SeatIsTheRankOfTheOwnIdInTheRoom) {
    ASSERT_TRUE(sdk->InitWithConfig(20, Buffer()));
    EXPECT_TRUE(sdk->Connect(7, {30, 10, 20}));
    // The list is sorted before the seat is taken: 30, 10, 20 becomes 10, 20, 30, and user 20
    // stands at index 1. Clients given the ids in another order thus agree on the seats.
    EXPECT_EQ(sdk->RoomUserIDs(), (std::vector<uint32_t>{10, 20, 30}));
    EXPECT_EQ(sdk->SelfSeatIndex(), 1);
    EXPECT_EQ(sdk->SeatCount(), 3);
    EXPECT_TRUE(sdk->Working());
    auto req = center.ReceiveCmd(4);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->pkg.stHead.bSeatIdx, 1);
    EXPECT_EQ(req->pkg.stHead.stRoomID.nProject, 1);
    EXPECT_EQ(req->pkg.stHead.stRoomID.dwID, 7u);
    EXPECT_EQ(req->pkg.stBody.Get<CSPingTargetReq>()->bRelayCountLimit, 16);
    EXPECT_EQ(req->pkg.stBody.Get<CSPingTargetReq>()->bSeatCount, 3);
}

TEST_F(LockstepSDKTest, OwnIdMissingSendsNothingAndThrowsNothing) {
    ASSERT_TRUE(sdk->InitWithConfig(99, Buffer()));
    EXPECT_FALSE(sdk->Connect(7, {30, 10, 20}));
    // 255 marks that no seat was found, so it can't be confused with seat 0.
    EXPECT_EQ(sdk->SelfSeatIndex(), 255);
    EXPECT_FALSE(sdk->Working());
    EXPECT_TRUE(log.HasError("can't find self in room user id list!"));
    EXPECT_FALSE(center.Receive(200));
}

TEST_F(LockstepSDKTest, BeforeARelayIsChosenThereIsNothingToPullOrLeave) {
    ASSERT_TRUE(sdk->InitWithConfig(20, Buffer()));
    ASSERT_TRUE(sdk->Connect(7, {10, 20}));
    EXPECT_EQ(sdk->LatestPing2Relay(), 0);
    // The nines show that the call overwrites its outputs even when it returns false. The values
    // are unsigned, so a sum of 0 means that all three are 0.
    uint16_t resend = 9, stock = 9, recommend = 9;
    CSFrame frame;
    EXPECT_FALSE(sdk->UpdateLockstep(frame, resend, stock, recommend, true));
    EXPECT_EQ(resend + stock + recommend, 0);
    EXPECT_TRUE(sdk->arryProfilerFrameResendCount.empty());
    sdk->Disconnect();
    EXPECT_FALSE(sdk->Working());
    // The request sent by Connect is taken off the socket first; otherwise it would be mistaken
    // for a report in the next check.
    ASSERT_TRUE(center.ReceiveCmd(4));
    EXPECT_FALSE(center.Receive(200));  // no lag report
}

TEST_F(LockstepSDKTest, CenterAddressMayBeAHostNameButMustResolve) {
    Config::CENTER_SERVER_IP = "localhost";
    EXPECT_TRUE(sdk->InitWithConfig(20, Buffer()));
    sdk->Shutdown();
    // The top-level domain "invalid" is reserved and never resolves, so the lookup fails on any
    // properly set up machine.
    Config::CENTER_SERVER_IP = "no-such-host.invalid";
    LockstepSDK other(&log, &clock);
    EXPECT_FALSE(other.InitWithConfig(20, Buffer()));
    EXPECT_FALSE(other.Inited());
    // Shutdown after a failed init only logs, and the last error line is the one it wrote.
    other.Shutdown();
    EXPECT_NE(log.Errors().back().find("sdk not inited"), std::string::npos);
}

// Whoever reads the relay socket: its thread, or Update when the owner asks before the relay
// connection is made or once it stands.
enum class Reader { Thread, UpdateFromTheStart, UpdateOnceConnected };

// Runs the same body once per reader, so the events must not depend on which thread takes packets
// off the relay socket.
class LockstepSDKReaderTest : public LockstepSDKTest, public ::testing::WithParamInterface<Reader> {};

INSTANTIATE_TEST_SUITE_P(Readers, LockstepSDKReaderTest,
                         ::testing::Values(Reader::Thread, Reader::UpdateFromTheStart,
                                           Reader::UpdateOnceConnected),
                         [](const ::testing::TestParamInfo<Reader>& info) {
                             switch (info.param) {
                                 case Reader::Thread:
                                     return std::string("Thread");
                                 case Reader::UpdateFromTheStart:
                                     return std::string("UpdateFromTheStart");
                                 case Reader::UpdateOnceConnected:
                                     return std::string("UpdateOnceConnected");
                             }
                             // The switch handles all three enumerators; this return serves a
                             // value outside them.
                             return std::string();
                         });

TEST_P(LockstepSDKReaderTest, BothReadyEventsComeOnceAfterLoginAndFirstFrames) {
    // Set here, the choice is made before a relay connection exists and has to be applied when it
    // is created; set after ConnectToRelay, it has to switch over a connection that already
    // stands.
    if (GetParam() == Reader::UpdateFromTheStart) sdk->SetReceiveInUpdate(true);
    ASSERT_NO_FATAL_FAILURE(ConnectToRelay());
    if (GetParam() == Reader::UpdateOnceConnected) sdk->SetReceiveInUpdate(true);
    EXPECT_EQ(sdk->RelayServer()->Socket().OwnerReceives(), GetParam() != Reader::Thread);
    sdk->Ready();
    auto login = relay.ReceiveCmd(22);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->pkg.stBody.Get<CSLoginReq>()->bSeatCount, 3);

    // Frames before the login reply raise nothing yet.
    CSPkg frames;
    frames.stBody.Set<CSFrameBufNtf>() = testing::MakeNtf({testing::MakeFrame(0, {{1}, {2}, {3}})});
    relay.Send(frames, 103, sdk->RoomID(), 1, 0);
    // Waiting for frame 0 in the buffer proves that the notice was handled, so the missing events
    // are due to the missing login reply and not to a packet still on its way.
    ASSERT_NO_FATAL_FAILURE(
        PumpUntil([&] { return sdk->RelayServer()->Buffer().LatestRecvedFrameNo() == 0; }));
    EXPECT_EQ(events.size(), 1u);
    CSPkg ack;
    ack.stBody.Set<CSLoginAck>();
    relay.Send(ack, 23, sdk->RoomID(), 1, login->pkg.stHead.dwSeqNo);
    // The login reply is the only thing still lacking, so it releases both events, self ready
    // ahead of everybody ready.
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "self ready", "everybody ready"}));

    // A second notice raises nothing more.
    frames.stBody.Set<CSFrameBufNtf>() = testing::MakeNtf({testing::MakeFrame(1, {{1}, {2}, {3}})});
    relay.Send(frames, 103, sdk->RoomID(), 1, 0);
    ASSERT_NO_FATAL_FAILURE(
        PumpUntil([&] { return sdk->RelayServer()->Buffer().LatestRecvedFrameNo() == 1; }));
    EXPECT_EQ(events.size(), 3u);

    // A second reader on the same folder checks what a restarted client would find, while the
    // first client is still connected.
    ConnectionSnapshot saved(log, Buffer());
    saved.Load();
    ASSERT_TRUE(saved.Valid());
    EXPECT_EQ(saved.Snapshot().RoomUserID, (std::vector<uint32_t>{10, 20, 30}));
    EXPECT_EQ(saved.Snapshot().bSelfSeatIndex, 1);
    EXPECT_EQ(saved.Snapshot().stRelayAddr.wRelayPort, relay.Port());
    // Exact equality works because the fake clock has not been advanced since the connection was
    // made.
    EXPECT_EQ(saved.Snapshot().llConnectTicks, clock.NowTicks());

    uint16_t resend, stock, recommend;

    CSFrame frame;
    EXPECT_TRUE(sdk->UpdateLockstep(frame, resend, stock, recommend, true));
    // One frame was pulled and none of it had to be resent, hence a single entry of 0.
    EXPECT_EQ(sdk->arryProfilerFrameResendCount, std::vector<int>{0});
    EXPECT_TRUE(sdk->arryLatestPing.empty());  // statistics off

    // Leaving with a relay chosen tells both sides: command 30 goes to the relay, and command 108
    // takes the lag report with the relay's address to the center.
    sdk->Disconnect();
    EXPECT_TRUE(relay.ReceiveCmd(30));
    auto lag = center.ReceiveCmd(108);
    ASSERT_TRUE(lag);
    EXPECT_EQ(lag->pkg.stBody.Get<CSReportLagNtf>()->stRelayAddr.wRelayPort, relay.Port());
    EXPECT_TRUE(errors.empty());
}

TEST_F(LockstepSDKTest, SnapshotKeepsTheFirstHundredIdsAndStatisticsGrow) {
    std::vector<uint32_t> ids;
    // Ids run down from 120 to 1, so sorting matters: user 20 ends up at index 19, behind ids 1 to
    // 19.
    for (uint32_t id = 120; id >= 1; --id) ids.push_back(id);
    ASSERT_NO_FATAL_FAILURE(ConnectToRelay(ids));
    EXPECT_EQ(sdk->SeatCount(), 120);
    EXPECT_EQ(sdk->SelfSeatIndex(), 19);
    sdk->EnableStatistics(true);
    sdk->Ready();
    auto login = relay.ReceiveCmd(22);
    ASSERT_TRUE(login);
    CSPkg ack;
    ack.stBody.Set<CSLoginAck>();
    relay.Send(ack, 23, sdk->RoomID(), 19, login->pkg.stHead.dwSeqNo);
    CSPkg frames;
    frames.stBody.Set<CSFrameBufNtf>() = testing::MakeNtf({testing::MakeFrame(0)});
    relay.Send(frames, 103, sdk->RoomID(), 19, 0);
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return events.size() == 3; }));
    ConnectionSnapshot saved(log, Buffer());
    saved.Load();
    ASSERT_TRUE(saved.Valid());
    // The room has 120 members but the snapshot holds 100. They are the lowest ids, 1 to 100,
    // because the list is cut after sorting.
    EXPECT_EQ(saved.Snapshot().bRoomUserIDCount, 100);
    EXPECT_EQ(saved.Snapshot().RoomUserID.front(), 1u);
    EXPECT_EQ(saved.Snapshot().RoomUserID.back(), 100u);

    uint16_t resend, stock, recommend;

    CSFrame frame;
    // Frame 0 is the only one there, so the first call delivers it and the second returns false.
    // Ping and buffer samples are added in both calls, the resend count only with a delivered
    // frame, which gives sizes 2, 2 and 1.
    EXPECT_TRUE(sdk->UpdateLockstep(frame, resend, stock, recommend, true));
    EXPECT_FALSE(sdk->UpdateLockstep(frame, resend, stock, recommend, true));
    EXPECT_EQ(sdk->arryLatestPing.size(), 2u);
    EXPECT_EQ(sdk->arryBufferSnapshot.size(), 2u);
    EXPECT_EQ(sdk->arryProfilerFrameResendCount.size(), 1u);
    EXPECT_DOUBLE_EQ(sdk->frameWasteRate, 1.0);
}

TEST_F(LockstepSDKTest, CenterFailureBecomesTheErrorEvent) {
    ASSERT_TRUE(sdk->InitWithConfig(20, Buffer()));
    ASSERT_TRUE(sdk->Connect(7, {10, 20}));
    auto req = center.ReceiveCmd(4);
    ASSERT_TRUE(req);
    CSPkg reply;
    // A nonzero result in the reply is the failure; the same 3 comes back as the parameter of the
    // error event and in both log lines.
    reply.stBody.Set<CSPingTargetAck>().iResult = 3;
    center.Send(reply, 5, sdk->RoomID(), 1, req->pkg.stHead.dwSeqNo);
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors,
              (std::vector<std::pair<ErrorID, int>>{{ErrorID::ERR_CENTER_GET_PING_TARGET_FAILED, 3}}));
    EXPECT_FALSE(sdk->Working());
    EXPECT_TRUE(log.HasError("get ping target error: 3"));
    EXPECT_TRUE(log.HasError("center server conn err, errorID=ERR_CENTER_GET_PING_TARGET_FAILED, param=3"));
}

TEST_F(LockstepSDKTest, SilentCenterEndsInATimeout) {
    // Shortened before InitWithConfig. One step of 501 ms on the fake clock passes the 500 ms
    // limit, so a single Update raises the error with no real waiting.
    Config::SERVER_TIMEOUT_MS = 500;
    ASSERT_TRUE(sdk->InitWithConfig(20, Buffer()));
    ASSERT_TRUE(sdk->Connect(7, {10, 20}));
    clock.AdvanceMs(501);
    sdk->Update(0.02);
    // The parameter 5 equals the command number of the reply that never came.
    EXPECT_EQ(errors, (std::vector<std::pair<ErrorID, int>>{{ErrorID::ERR_CENTER_TIMEOUT, 5}}));
    EXPECT_FALSE(sdk->Working());
}

TEST_F(LockstepSDKTest, MisuseIsLoggedAndGoesOn) {
    // Both messages appear from one call, so Ready goes on checking after the first complaint
    // instead of returning or throwing.
    sdk->Ready();
    EXPECT_TRUE(log.HasError("call init first!"));
    EXPECT_TRUE(log.HasError("not working!"));
    sdk->Shutdown();
    EXPECT_TRUE(log.HasError("sdk not inited"));
}

// A client that plays frames 0 to 2 of room 7 and is then killed; a new client process on the
// same folder comes up for the case's room.
struct RejoinCase {
    const char* name;
    // Room members for the second client; the first one always plays with 30, 10 and 20.
    std::vector<uint32_t> ids;
    int64_t hoursLater;
    // Whether the snapshot file is deleted between the two clients, leaving the frame file alone.
    bool snapshotLost;
    // The expected outcome: true when the second client starts with frames 0 to 2 in its buffer.
    bool framesKept;
};

class FrameFileRejoin : public LockstepSDKTest, public ::testing::WithParamInterface<RejoinCase> {
  protected:
    // Leaves behind what a killed process would: the files are written, but neither Disconnect nor
    // ForgetBattle has run. The relay peer stays open and serves the next client too.
    void PlayThreeFramesAndDie() {
        ASSERT_NO_FATAL_FAILURE(ConnectToRelay());
        sdk->Ready();
        auto login = relay.ReceiveCmd(22);
        ASSERT_TRUE(login);
        CSPkg ack;
        ack.stBody.Set<CSLoginAck>();
        relay.Send(ack, 23, sdk->RoomID(), 1, login->pkg.stHead.dwSeqNo);
        CSPkg frames;
        frames.stBody.Set<CSFrameBufNtf>() = testing::MakeNtf(
            {testing::MakeFrame(0, {{1}, {2}, {3}}), testing::MakeFrame(1, {{1}, {2}, {3}}),
             testing::MakeFrame(2, {{1}, {2}, {3}})});
        relay.Send(frames, 103, sdk->RoomID(), 1, 0);
        ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return events.size() == 3; }));
        // Both clients talk to the same relay peer, so this request must be taken here or the test
        // would later read it as the second client's.
        ASSERT_TRUE(relay.ReceiveCmd(102));  // this client's own first request
        // Saving may still be running when the events arrive; without this wait the frame file
        // could be incomplete when the next client loads it.
        sdk->RelayServer()->Buffer().WaitSaveCompletion();
        sdk.reset();
        // ConnectToRelay expects "connected" to be the only event, so those of the first client
        // have to go.
        events.clear();
        sdk = std::make_unique<LockstepSDK>(&log, &clock);
        // Handlers belonged to the destroyed facade. Only this one is added again, so the ready
        // events and errors of the second client are not recorded and waits must look at its state
        // instead.
        sdk->OnConnected.Add([this] { events.push_back("connected"); });
    }
    std::string FrameFile() const { return Buffer() + FrameBuffer::kFileName; }
    std::string SnapshotFile() const { return Buffer() + ConnectionSnapshot::kFileName; }
};

TEST_P(FrameFileRejoin, FramesAreReloadedOnlyIntoTheirOwnBattle) {
    const RejoinCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(PlayThreeFramesAndDie());
    // Makes sure there was something to reload; otherwise an empty buffer below would prove
    // nothing.
    ASSERT_TRUE(fs::exists(FrameFile()));
    // The count of hours is a 64-bit value, so the product is too: 11 hours are 39,600,000 ms.
    clock.AdvanceMs(c.hoursLater * 3600 * 1000);
    if (c.snapshotLost) fs::remove(SnapshotFile());

    ASSERT_NO_FATAL_FAILURE(ConnectToRelay(c.ids));
    // The decision falls while connecting, before login: 2 is the last of the frames 0 to 2, and
    // -1 stands for an empty buffer.
    EXPECT_EQ(sdk->RelayServer()->Buffer().LatestRecvedFrameNo(), c.framesKept ? 2 : -1);
    sdk->Ready();
    auto login = relay.ReceiveCmd(22);
    ASSERT_TRUE(login);
    CSPkg ack;
    ack.stBody.Set<CSLoginAck>();
    // Seat 1 fits all cases, since 20 is the middle id in {10, 20, 30} as well as in {10, 20, 40}.
    relay.Send(ack, 23, sdk->RoomID(), 1, login->pkg.stHead.dwSeqNo);
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return sdk->RelayServer()->Logined(); }));
    // The first resend request asks for the frames after the ones the client still has.
    auto first = relay.ReceiveCmd(102);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pkg.stBody.Get<CSResendNtf>()->astCSResend[0].dwFrameNo, c.framesKept ? 3u : 0u);

    // The battle's end leaves nothing for the next battle of this room id.
    sdk->ForgetBattle();
    EXPECT_FALSE(fs::exists(FrameFile()));
    EXPECT_FALSE(fs::exists(SnapshotFile()));
}

// The second case changes the order of the ids to show that only the set of members counts. Nine
// hours keep the frames and eleven drop them, so the age limit lies between. A changed member or a
// lost snapshot drops them at once.
INSTANTIATE_TEST_SUITE_P(
    Restart, FrameFileRejoin,
    ::testing::Values(RejoinCase{"SameBattle", {30, 10, 20}, 0, false, true},
                      RejoinCase{"SameBattleHoursLater", {20, 30, 10}, 9, false, true},
                      RejoinCase{"RoomIdReusedByOtherMembers", {40, 10, 20}, 0, false, false},
                      RejoinCase{"RoomIdReusedAfterTheLongestBattle", {30, 10, 20}, 11, false, false},
                      RejoinCase{"NoSnapshot", {30, 10, 20}, 0, true, false}),
    [](const ::testing::TestParamInfo<RejoinCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace naval::libKandrel
