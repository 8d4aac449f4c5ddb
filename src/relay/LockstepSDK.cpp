/*
 * Takes a battle from choosing a relay to its end by joining the center server connection, the
 * relay connection and the connection snapshot. The normal order is InitWithConfig, Connect, Ready
 * once OnConnected has come, then Update and UpdateLockstep at each step, and at last Disconnect
 * and Shutdown. Connect only asks for a relay; the answer arrives as an event and leads to
 * DoConnectToRelay, which first removes a frame file of another battle. CheckReady saves the
 * snapshot by which a later connection recognizes its own frame file.
 */
#include "relay/LockstepSDK.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "relay/Config.h"
#include "relay/Logger_Console.h"

namespace naval::libKandrel {

using namespace cs_relay;

namespace {

// The reference returned for the fallback points into own, so own must already be constructed and
// must outlive its users. The class therefore declares ownLogger before logger.
Logger& Sink(Logger* given, std::unique_ptr<Logger>& own) {
    if (given != nullptr) return *given;
    own = std::make_unique<Logger_Console>();
    return *own;
}

}  // namespace

// Members are built in the order of their declaration: the clock and the logger must stand before
// context, which takes both. The handlers capture this, which holds because the SDK owns the
// connection and cannot be copied.
LockstepSDK::LockstepSDK(Logger* given, const Clock* givenClock)
    : clock(givenClock != nullptr ? givenClock : &systemClock),
      logger(Sink(given, ownLogger), *clock),
      context(logger, *clock) {
    centerServer = std::make_unique<CenterServerConnection>(context);
    centerServer->OnError.Add([this](int id, int param) { OnCenterServerConnError(id, param); });
    centerServer->OnRelaySelected.Add([this](const RelayAddr& addr) { OnCenterServerGiveBestRelay(addr); });
}

// A completed Shutdown has cleared inited and is not run twice. After a failed init Shutdown is
// skipped and the resets do all the work.
LockstepSDK::~LockstepSDK() {
    if (inited) Shutdown();
    // Join every thread before the members they use go.
    relayServer.reset();
    centerServer.reset();
}

// Returns nothing, so bodies pass results out through captured references. What a body set before
// it threw stays set, which is why callers start from false and set success last.
template <class F>
void LockstepSDK::Guard(const char* what, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        logger.LogError(std::string(what) + " failed: " + e.what());
    } catch (...) {
        logger.LogError(std::string(what) + " failed");
    }
}

bool LockstepSDK::InitWithConfig(uint32_t self, const std::string& bufferPath) {
    bool ok = false;
    Guard("init", [&] { DoInit(self, bufferPath, ok); });
    return ok;
}

void LockstepSDK::DoInit(uint32_t self, const std::string& bufferPath, bool& ok) {
    logger.LogInfo("sdk init");
    selfUserID = self;
    roomID.nProject = Config::PROJECT_ID;
    context.SetProject(roomID.nProject);
    // On this return the buffer path is still empty after a first init, so ForgetBattle has
    // nothing to remove.
    if (!centerServer->Init(Config::CENTER_SERVER_IP, Config::CENTER_SERVER_PORT)) return;
    frameBufferPath = bufferPath;
    connSnapshot = std::make_unique<ConnectionSnapshot>(logger, frameBufferPath);
    // Reads the snapshot of the battle before; DropFramesOfAnotherBattle compares it with the new
    // one.
    connSnapshot->Load();
    inited = true;
    ok = true;
}

// True means that the relay selection has begun, not that a relay is connected. Room, members and
// seat are stored even when the result is false.
bool LockstepSDK::Connect(uint32_t room, const std::vector<uint32_t>& ids) {
    bool ok = false;
    Guard("connect", [&] {
        if (!inited) logger.LogError("call init first!");
        if (working) logger.LogError("already working!");
        roomID.dwID = room;
        context.SetRoom(room);
        roomUserIDs = ids;
        // The seat is the place in the sorted list, so clients agree on it whatever order each was
        // given: with ids 30, 10, 20 player 20 has seat 1. The snapshot comparison relies on the
        // same order.
        std::sort(roomUserIDs.begin(), roomUserIDs.end());
        context.SetSeatCount(SeatCount());
        // 255 stands for no seat and goes to the context too when the own id is missing.
        selfSeatIndex = 255;
        const auto it = std::find(roomUserIDs.begin(), roomUserIDs.end(), selfUserID);
        if (it != roomUserIDs.end()) selfSeatIndex = static_cast<uint8_t>(it - roomUserIDs.begin());
        context.SetSelfSeatIndex(selfSeatIndex);
        if (it == roomUserIDs.end()) {
            logger.LogError("can't find self in room user id list!");
            return;
        }
        if (!inited) return;  // no center socket to ask
        centerServer->BeginSelectRelay(room, Config::NEED_PING_TEST);
        working = true;
        ok = true;
    });
    return ok;
}

void LockstepSDK::OnCenterServerGiveBestRelay(const RelayAddr& addr) {
    DoConnectToRelay(addr, false);
}

// The order matters: silence the old connection, sort out the files, then build the new connection
// on what is left of them.
void LockstepSDK::DoConnectToRelay(const RelayAddr& addr, bool isReconnect) {
    // The assignment below builds the new connection before it destroys the old one, so the old
    // one must have stopped using the frame file by then. With its handlers cleared, a late event
    // cannot set the ready flags of the new connection.
    if (relayServer) {
        relayServer->Shutdown();
        relayServer->OnError.Clear();
        relayServer->OnLoginSuccess.Clear();
        relayServer->OnFirstFrame.Clear();
    }
    DropFramesOfAnotherBattle();
    relayServer = std::make_unique<RelayServerConnection>(context, frameBufferPath);
    relayServer->Socket().SetOwnerReceives(receiveInUpdate);
    // The handlers are attached and the flags reset before Init, so nothing raised from there on
    // is missed or wiped out.
    relayServer->OnError.Add([this](int id, int param) { OnRelayServerConnError(id, param); });
    relayServer->OnLoginSuccess.Add([this] { OnRelayServerSaidSelfReady(); });
    relayServer->OnFirstFrame.Add([this] { OnRelayServerSaidAllReady(); });
    bSelfReady = bEverybodyReady = bAlready = false;
    if (!relayServer->Init(addr, isReconnect)) {
        logger.LogError("relay connection to " + UDPSocket::IpText(addr.ulRelayIP) + ":" +
                        std::to_string(addr.wRelayPort) + " not opened");
        return;
    }
    OnConnected.Raise();
}

// Keeps the file only if every check passes; the first that fails gives the logged reason.
void LockstepSDK::DropFramesOfAnotherBattle() {
    if (!Config::ENABLE_BUFFERING) return;
    const std::string frameFile = frameBufferPath + FrameBuffer::kFileName;
    std::error_code ec;
    // The error_code form does not throw; if the path cannot be examined, nothing is removed here.
    if (!std::filesystem::exists(frameFile, ec)) return;
    std::string why;
    const cs_relay::ConnSnapshot* s =
        connSnapshot && connSnapshot->Valid() ? &connSnapshot->Snapshot() : nullptr;
    // CheckReady saves at most this many ids. Without the same cut here a larger room would never
    // match its own snapshot.
    const size_t n = std::min(roomUserIDs.size(), cs_relay::ConnSnapshot::kMaxRoomUserID);
    const std::vector<uint32_t> members(roomUserIDs.begin(),
                                        roomUserIDs.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<uint32_t> saved;
    // The count may come from a loaded file, so it is held to the size of the list.
    if (s != nullptr)
        saved.assign(s->RoomUserID.begin(),
                     s->RoomUserID.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(
                                                 s->bRoomUserIDCount, s->RoomUserID.size())));
    // A difference without a value becomes -1, and a snapshot dated in the future is negative as
    // well; both count as not of this battle. An age of exactly ten hours still passes.
    const int64_t age =
        s != nullptr ? Clock::Difference(clock->NowTicks(), s->llConnectTicks).value_or(-1) : 0;
    // Comes first because the later branches dereference s.
    if (s == nullptr) {
        why = "no connection snapshot";
    } else if (s->stRoomID.nProject != roomID.nProject || s->stRoomID.dwID != roomID.dwID) {
        why = "the snapshot names room " + std::to_string(s->stRoomID.dwID);
    } else if (s->dwSelfUserID != selfUserID) {
        why = "the snapshot names player " + std::to_string(s->dwSelfUserID);
    } else if (saved != members) {
        why = "the snapshot names other members";
    } else if (age < 0 || age > kLongestBattleTicks) {
        why = "the snapshot is " + std::to_string(age / Clock::kTicksPerSecond) + " s old";
    }
    if (why.empty()) {
        logger.LogInfo("frame file of room " + std::to_string(roomID.dwID) + " kept for the rejoin");
        return;
    }
    logger.LogInfo("frame file " + frameFile + " removed: " + why);
    RemoveBattleFiles();
}

// A file that is already gone is no error for remove, so this can be called again.
void LockstepSDK::RemoveBattleFiles() {
    std::error_code ec;
    std::filesystem::remove(frameBufferPath + FrameBuffer::kFileName, ec);
    if (ec) logger.LogError("frame file not removed: " + ec.message());
    if (connSnapshot) std::filesystem::remove(connSnapshot->FileName(), ec);
}

void LockstepSDK::ForgetBattle() {
    Guard("forget battle", [&] {
        // The path is empty before an init; the bare file name would then mean a file in the
        // working directory.
        if (frameBufferPath.empty()) return;
        // No write may land after the removal.
        if (relayServer) {
            relayServer->Buffer().WaitSaveCompletion();
            relayServer->Buffer().Shutdown();
        }
        RemoveBattleFiles();
    });
}

// The login needs the connection that DoConnectToRelay makes, so call this after OnConnected.
// Earlier than that, no login is sent.
void LockstepSDK::Ready() {
    Guard("ready", [&] {
        if (!inited) logger.LogError("call init first!");
        if (!working) logger.LogError("not working!");
        if (relayServer) relayServer->Login();
    });
}

void LockstepSDK::OnRelayServerSaidSelfReady() {
    bSelfReady = true;
    CheckReady();
}

void LockstepSDK::OnRelayServerSaidAllReady() {
    bEverybodyReady = true;
    CheckReady();
}

// The two signals may come in either order; the second one does the work. bAlready keeps further
// signals from raising the events again until the next relay connection.
void LockstepSDK::CheckReady() {
    if (!(bSelfReady && bEverybodyReady) || bAlready) return;
    OnSelfReady.Raise();
    OnEverybodyReady.Raise();
    if (connSnapshot) {
        cs_relay::ConnSnapshot& s = connSnapshot->Snapshot();
        // The age of the snapshot is later measured from this moment.
        s.llConnectTicks = clock->NowTicks();
        s.stRoomID = roomID;
        if (relayServer) s.stRelayAddr = relayServer->Addr();
        s.dwSelfUserID = selfUserID;
        s.bSelfSeatIndex = selfSeatIndex;
        const size_t n = std::min(roomUserIDs.size(), cs_relay::ConnSnapshot::kMaxRoomUserID);
        s.RoomUserID.assign(roomUserIDs.begin(), roomUserIDs.begin() + static_cast<std::ptrdiff_t>(n));
        // The list keeps one zero entry even with no members; the count of 0 tells a reader to
        // ignore it.
        if (s.RoomUserID.empty()) s.RoomUserID.resize(1);
        s.bRoomUserIDCount = static_cast<uint8_t>(n);
        connSnapshot->Save();
    }
    bAlready = true;
}

void LockstepSDK::SetReceiveInUpdate(bool on) {
    receiveInUpdate = on;
    if (relayServer) relayServer->Socket().SetOwnerReceives(on);
}

void LockstepSDK::Update(double deltaTime) {
    Guard("update", [&] {
        // Comes first because a relay chosen in this call creates relayServer, which is then
        // updated in the same step.
        centerServer->Update(deltaTime);
        if (relayServer) relayServer->Update(deltaTime);
    });
}

bool LockstepSDK::UpdateLockstep(CSFrame& frame, uint16_t& resendCount, uint16_t& stockSize,
                                 uint16_t& stockSizeRecommend, bool repeatStateInput) {
    // Zeroed before the early return, so the caller reads no old values when there is no relay.
    resendCount = stockSize = stockSizeRecommend = 0;
    bool out = false;
    if (!relayServer) return out;
    Guard("update lockstep", [&] {
        out =
            relayServer->UpdateLockstep(frame, resendCount, stockSize, stockSizeRecommend, repeatStateInput);
        // Samples at each call that gets here, with or without a frame; the resend count is
        // recorded only for a frame handed out.
        DoProfilerSample();
        if (out) DoProfilerRecordResendCount(resendCount);
    });
    return out;
}

void LockstepSDK::DoProfilerSample() {
    if (!enableStatistics || !relayServer) return;
    FrameBuffer& fb = relayServer->Buffer();
    // The five series grow together by one entry, so the same index means the same call in each.
    // They are not trimmed here, so they lengthen for as long as statistics are on.
    arryAVGPing.push_back(static_cast<int>(relayServer->AVGPing_Latest()));
    arryLatestPing.push_back(static_cast<int>(relayServer->LatestPing()));
    arryStockRecommentSize.push_back(fb.StockSizeRecommend());
    arryStockRealSize.push_back(fb.StockSize());
    arryBufferSnapshot.push_back(fb.BufferSnapshot());
    // Received against effective frames: 120 received for 100 effective give 1.2.
    frameWasteRate = static_cast<double>(fb.TotalRecvedFrames()) / static_cast<double>(fb.EffectiveFrames());
}

void LockstepSDK::DoProfilerRecordResendCount(uint32_t count) {
    arryProfilerFrameResendCount.push_back(static_cast<int>(count));
}

void LockstepSDK::Input(CSInput& data, int redundance) {
    Guard("input", [&] {
        if (relayServer) relayServer->Input(data, redundance);
    });
}

// The relay connection is kept after the logout, because the lag report reads its address and
// figures.
void LockstepSDK::Disconnect() {
    Guard("disconnect", [&] {
        if (relayServer) {
            relayServer->Logout();
            centerServer->ReportLag(relayServer->Addr(), relayServer->LagRecord_GameTotalSec(),
                                    relayServer->LagRecord_LagTotalSec(), relayServer->AVGPing_Total(),
                                    relayServer->MaxPing());
        }
        working = false;
    });
}

void LockstepSDK::Shutdown() {
    Guard("shutdown", [&] {
        if (!inited) logger.LogError("sdk not inited");
        centerServer->Shutdown();
        if (relayServer) relayServer->Shutdown();
        // Last of the three, so that lines the connections log while closing still have a logger.
        logger.Shutdown();
        inited = false;
    });
}

void LockstepSDK::OnCenterServerConnError(int errorID, int param) {
    // Cleared before the event, so a handler that calls Connect does not find the SDK still
    // working.
    working = false;
    OnError.Raise(static_cast<ErrorID>(errorID), param);
    logger.LogError("center server conn err, errorID=" + ErrorIDName(errorID) +
                    ", param=" + std::to_string(param));
}

// Runs inside an event of the relay connection, so relayServer must not be destroyed here.
void LockstepSDK::OnRelayServerConnError(int errorID, int param) {
    working = false;
    OnError.Raise(static_cast<ErrorID>(errorID), param);
    logger.LogError("relay server conn err, errorID=" + ErrorIDName(errorID) +
                    ", param=" + std::to_string(param));
}

}  // namespace naval::libKandrel
