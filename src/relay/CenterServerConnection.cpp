/*
 * Drives the choice of a relay as a chain of requests and replies: 4 is answered by 5 with the
 * candidates, 10 reports their pings and is answered by 11, and 13 asks for the relay that 14
 * names. Without a ping test the chain goes from 5 straight to 13. Update pumps the socket, whose
 * packets reach OnRecvPacket, and then checks the time limit of the current step. Two worker
 * threads wait out the slow parts, and a generation number tells them when their test has been
 * dropped.
 */
#include "relay/CenterServerConnection.h"

#include <chrono>

#include "relay/Config.h"
#include "relay/ErrorID.h"

namespace naval::libKandrel {

using namespace cs_relay;

namespace {

uint8_t ReplyOf(CenterServerConnection::Waiting w) {
    switch (w) {
        case CenterServerConnection::Waiting::Candidates:
            return 5;
        case CenterServerConnection::Waiting::ReportAck:
            return 11;
        case CenterServerConnection::Waiting::Relay:
            return 14;
        case CenterServerConnection::Waiting::None:
            break;
    }
    return 0;
}

}  // namespace

CenterServerConnection::CenterServerConnection(RelayContext& sdk) : sdk(sdk), socket(sdk) {
    socket.OnRecvPacket.Add([this](const CSPkg& pkg, int64_t t) { OnRecvPacket(pkg, t); });
}

// The workers must be joined by now, because destroying a std::thread that is still joinable ends
// the process.
CenterServerConnection::~CenterServerConnection() {
    Shutdown();
}

bool CenterServerConnection::Init(const std::string& ip, int port) {
    sockaddr_in ep{};
    std::string error;
    if (!UDPSocket::Resolve(ip, port, ep, error)) {
        sdk.Log().LogError("center server address \"" + ip + "\" port " + std::to_string(port) +
                           " is not usable: " + error);
        return false;
    }
    opened = socket.Init(ep, 8192, 8192);
    return opened;
}

// The step and its start time change under one lock, since the workers call this while Update may
// be reading the pair.
void CenterServerConnection::SetWaiting(Waiting what) {
    std::lock_guard lock(waitLock);
    waiting = what;
    waitingSince = sdk.Time().NowTicks();
}

// A sleep that StopPingTest can cut short. The predicate compares generations, so a spurious
// wake-up keeps waiting, and a generation that changed before the call returns false at once.
bool CenterServerConnection::Pause(int ms, uint64_t gen) {
    std::unique_lock lock(threadLock);
    threadWake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return generation.load() != gen; });
    return generation.load() == gen;
}

// The generation is raised first, so that a woken worker finds its test dropped. The testers are
// cleared last, after the joins, because tFNPingReport reads them. Call it without
// dictPingOfRelaysLocker held: it takes that lock itself, and so does the report thread it waits
// for.
void CenterServerConnection::StopPingTest() {
    generation.fetch_add(1);
    { std::lock_guard lock(threadLock); }
    // The empty lock just before this waits for a worker that has tested the predicate but is not
    // yet asleep. Without it the notification could be lost, and the join would last until the
    // pause ran out.
    threadWake.notify_all();
    if (reportThread.joinable()) reportThread.join();
    if (getRelayThread.joinable()) getRelayThread.join();
    std::unique_lock lock(dictPingOfRelaysLocker);
    dictPingOfRelays.clear();
}

void CenterServerConnection::BeginSelectRelay(uint32_t room, bool doPingTest) {
    sdk.Log().LogInfo("start connect with roomid " + std::to_string(room));
    needPingTest = doPingTest;
    // A worker left from an earlier selection could otherwise send its report or request into this
    // one and overwrite its waiting state.
    StopPingTest();
    CSPkg pkg;
    CSPingTargetReq& req = pkg.stBody.Set<CSPingTargetReq>();
    req.bRelayCountLimit = 16;
    req.bSeatCount = sdk.SeatCount();
    SetWaiting(Waiting::Candidates);
    socket.SendPkg(pkg, 4);
    roomID = room;
    connecting = true;
}

void CenterServerConnection::Update(double) {
    socket.Update();
    Waiting w;
    int64_t since;
    {
        std::lock_guard lock(waitLock);
        w = waiting;
        since = waitingSince;
    }
    if (w == Waiting::None) return;
    // Milliseconds become ticks of 100 ns: the default 10,000 ms gives 100,000,000 ticks. A wait
    // of exactly the limit is still in time.
    const int64_t limit = Config::SERVER_TIMEOUT_MS * Clock::kTicksPerMillisecond;
    if (sdk.Time().NowTicks() - since <= limit) return;
    {
        std::lock_guard lock(waitLock);
        waiting = Waiting::None;
    }
    // Reset before the error is raised, so that a handler which begins a new selection keeps its
    // own value.
    connecting = false;
    const int reply = ReplyOf(w);
    RaiseError(static_cast<int>(ErrorID::ERR_CENTER_TIMEOUT), reply,
               "center server did not answer within " + std::to_string(Config::SERVER_TIMEOUT_MS) +
                   " ms, waiting for command " + std::to_string(reply));
}

// The waiting state is cleared before the handlers run: the failed step cannot time out as well,
// and a step started by a handler is not wiped.
void CenterServerConnection::RaiseError(int id, int param, const std::string& line) {
    {
        std::lock_guard lock(waitLock);
        waiting = Waiting::None;
    }
    OnError.Raise(id, param);
    sdk.Log().LogError(line);
}

void CenterServerConnection::OnRecvPacket(const CSPkg& pkg, int64_t) {
    switch (pkg.stHead.bCmd) {
        case 5: {
            const CSPingTargetAck* ack = pkg.stBody.Get<CSPingTargetAck>();
            if (ack == nullptr) return;
            bool hadTesters;
            {
                // The shared lock ends with this block, because StopPingTest below takes the same
                // lock exclusively.
                std::shared_lock lock(dictPingOfRelaysLocker);
                hadTesters = !dictPingOfRelays.empty();
            }
            if (hadTesters) {
                sdk.Log().LogInfo("ping target should only receive one time");
                StopPingTest();
            }
            if (ack->iResult != 0) {
                RaiseError(static_cast<int>(ErrorID::ERR_CENTER_GET_PING_TARGET_FAILED), ack->iResult,
                           "get ping target error: " + std::to_string(ack->iResult));
                return;
            }
            if (ack->bRelayAddrCount == 0) {
                RaiseError(static_cast<int>(ErrorID::ERR_CENTER_GET_PING_TARGET_EMPTY), 0,
                           "no relay fetched!");
                return;
            }
            if (needPingTest) {
                sdk.Log().LogInfo(std::to_string(ack->bRelayAddrCount) + " relay fetched, start ping test");
                {
                    // The server has answered, so its time limit must not run during the pings;
                    // tFNPingReport sets the next wait.
                    std::lock_guard lock(waitLock);
                    waiting = Waiting::None;
                }
                pingStartTimeMS = sdk.Time().NowMs();
                for (size_t i = 0; i < ack->bRelayAddrCount; ++i) {
                    const RelayAddr& addr = ack->astRelayAddr[i];
                    std::unique_lock lock(dictPingOfRelaysLocker);
                    bool known = false;
                    // A relay listed twice gets one tester. Address and port must both match, so
                    // two ports at one address stay two candidates, and the vector keeps the
                    // server's order.
                    for (const auto& entry : dictPingOfRelays)
                        known = known || (entry.first.ulRelayIP == addr.ulRelayIP &&
                                          entry.first.wRelayPort == addr.wRelayPort);
                    if (!known) dictPingOfRelays.emplace_back(addr, std::make_unique<Pinger>(sdk, addr));
                }
                // Read after the StopPingTest above, so that the thread carries the current number
                // and not a dropped one.
                const uint64_t gen = generation.load();
                if (reportThread.joinable()) reportThread.join();
                reportThread = std::thread([this, gen] { tFNPingReport(gen); });
            } else {
                SendGetRelay();
                sdk.Log().LogInfo("skip ping test, selecting relay directly...");
            }
            return;
        }
        case 11: {
            const CSReportPingAck* ack = pkg.stBody.Get<CSReportPingAck>();
            if (ack == nullptr) return;
            if (ack->iResult == 0) {
                sdk.Log().LogInfo("ping test finished, ready to select relay");
                {
                    std::lock_guard lock(waitLock);
                    waiting = Waiting::None;
                }
                const int64_t elapsed = sdk.Time().NowMs() - pingStartTimeMS;
                // Assigning to a std::thread that is still joinable ends the process, so an
                // earlier thread is joined even when its work is done.
                if (getRelayThread.joinable()) getRelayThread.join();
                const uint64_t gen = generation.load();
                getRelayThread = std::thread([this, elapsed, gen] { tFNGetRelay(elapsed, gen); });
            } else {
                RaiseError(static_cast<int>(ErrorID::ERR_CENTER_ACK_PING_REPORT_FAILED), ack->iResult,
                           "ping test acknowledge failed: " + std::to_string(ack->iResult));
            }
            return;
        }
        case 14: {
            const CSGetRelayAck* ack = pkg.stBody.Get<CSGetRelayAck>();
            if (ack == nullptr) return;
            if (ack->iResult != 0) {
                RaiseError(static_cast<int>(ErrorID::ERR_CENTER_SELECT_RELAY_FAILED), ack->iResult,
                           "select relay failed: " + std::to_string(ack->iResult));
                return;
            }
            {
                std::lock_guard lock(waitLock);
                waiting = Waiting::None;
            }
            selectedRelay = ack->stRelayAddr;
            OnRelaySelected.Raise(selectedRelay);
            connecting = false;
            sdk.Log().LogInfo("relay selected, addr=" + UDPSocket::IpText(selectedRelay.ulRelayIP) +
                              ", port=" + std::to_string(selectedRelay.wRelayPort));
            return;
        }
        default:
            return;
    }
}

// Runs on the caller's thread when the ping test is skipped, and on getRelayThread after one.
void CenterServerConnection::SendGetRelay() {
    CSPkg pkg;
    pkg.stBody.Set<CSGetRelayReq>().bMode = 0;
    SetWaiting(Waiting::Relay);
    socket.SendPkg(pkg, 13);
}

void CenterServerConnection::tFNPingReport(uint64_t gen) {
    for (;;) {
        bool done = false;
        {
            std::shared_lock lock(dictPingOfRelaysLocker);
            // An empty list counts as unfinished. Otherwise a single tester still running is
            // enough for another round of 100 ms.
            done = !dictPingOfRelays.empty();
            for (const auto& entry : dictPingOfRelays) done = done && entry.second->Finished();
        }
        if (done) break;
        if (!Pause(100, gen)) return;
    }
    CSPkg pkg;
    CSReportPingReq& req = pkg.stBody.Set<CSReportPingReq>();
    size_t testers = 0;
    {
        std::shared_lock lock(dictPingOfRelaysLocker);
        testers = dictPingOfRelays.size();
        for (const auto& [addr, pinger] : dictPingOfRelays) {
            // Testers beyond the room in the report are left out, though the log line still counts
            // them.
            if (req.bRelayPingCount >= CSReportPingReq::kMaxRelayPing) break;
            RelayPing& entry = req.astRelayPing[req.bRelayPingCount++];
            entry.stRelayAddr = addr;
            entry.dwPing = pinger->MaxPingConsiderLostRate();
        }
    }
    // A test dropped while the report was being filled ends here, before it touches the waiting
    // state.
    if (generation.load() != gen) return;
    sdk.Log().LogInfo(std::to_string(testers) + " ping test finished, reporting...");
    SetWaiting(Waiting::ReportAck);
    socket.SendPkg(pkg, 10);
}

// With a least time of 2000 ms and 1500 ms gone, it pauses for 500 ms; from 2000 ms on it sends at
// once.
void CenterServerConnection::tFNGetRelay(int64_t elapsedMs, uint64_t gen) {
    const int64_t least = Config::MIN_ELAPSE_BETWEEN_PING_TEST_AND_GET_RELAY;
    if (elapsedMs < least && !Pause(static_cast<int>(least - elapsedMs), gen)) return;
    SendGetRelay();
    sdk.Log().LogInfo("selecting relay...");
}

// Leaves the waiting state alone, so a lag report neither times out nor disturbs a selection.
void CenterServerConnection::ReportLag(const RelayAddr& addr, uint32_t gameTime, uint32_t lagTime,
                                       uint32_t avgPing, uint32_t maxPing) {
    CSPkg pkg;
    CSReportLagNtf& ntf = pkg.stBody.Set<CSReportLagNtf>();
    ntf.stRelayAddr = addr;
    ntf.dwGameTime = gameTime;
    ntf.dwLagTime = lagTime;
    ntf.dwAvgPing = avgPing;
    ntf.dwMaxPing = maxPing;
    socket.SendPkg(pkg, 108);
    sdk.Log().LogInfo("reporting lag of cs_relay.RelayAddr, lagSec = " + std::to_string(lagTime) +
                      ", totalSec = " + std::to_string(gameTime) + ", avgPing = " + std::to_string(avgPing) +
                      ", maxPing=" + std::to_string(maxPing));
}

// The workers end first, since they send through the socket and could set the waiting state again
// after it was cleared.
void CenterServerConnection::Shutdown() {
    StopPingTest();
    {
        std::lock_guard lock(waitLock);
        waiting = Waiting::None;
    }
    socket.Free();
    opened = false;
}

}  // namespace naval::libKandrel
