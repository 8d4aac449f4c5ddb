/*
 * Drives one UDP session with a relay from opening the socket to closing it. Init must succeed
 * first, then Login; once the answer has set logined, Input may send, and Update has to be called
 * regularly because it delivers packets, requests missing frames, repeats unconfirmed inputs and
 * watches for silence. Received packets run through OnRecvPacket, which feeds frames into the
 * buffer, and UpdateLockstep takes them out again. Sequence numbers tie both directions together:
 * the one in a frame packet's head tells Input when the state bytes can be left out. A refusal,
 * kick, logout answer or timeout ends in Shutdown.
 */
#include "relay/RelayServerConnection.h"

#include <algorithm>

#include "relay/Config.h"
#include "relay/ErrorID.h"

namespace naval::libKandrel {

using namespace cs_relay;

namespace {

// The events of an input as one byte string: count and bytes of each, in order.
std::vector<uint8_t> EventKey(const CSInput& in) {
    // Each event is stored as its length followed by its bytes, so neighbours cannot run together:
    // one event {7, 8} gives 2 7 8, while {7} and {8} give 1 7 1 8. Input keeps the key of what it
    // sent, and ConfirmInput compares it with the key of what came back.
    std::vector<uint8_t> key;
    // Here and for the bytes below, the smaller of count and real size is taken, so a count that
    // claims too much cannot read past the end.
    const size_t n = std::min<size_t>(in.bEventCount, in.astEvent.size());
    for (size_t e = 0; e < n; ++e) {
        const CSInputEvent& ev = in.astEvent[e];
        const size_t len = std::min<size_t>(ev.bByteCount, ev.szByte.size());
        key.push_back(static_cast<uint8_t>(len));
        key.insert(key.end(), ev.szByte.begin(), ev.szByte.begin() + static_cast<std::ptrdiff_t>(len));
    }
    return key;
}

// Serves the lag getters. Division drops the fraction; a negative span becomes 0 and one beyond 32
// bits becomes UINT32_MAX instead of wrapping round.
uint32_t ClampMs(int64_t ticks) {
    const int64_t ms = ticks / Clock::kTicksPerMillisecond;
    if (ms < 0) return 0;
    if (ms > static_cast<int64_t>(UINT32_MAX)) return UINT32_MAX;
    return static_cast<uint32_t>(ms);
}

}  // namespace

// The room ID is read once here and handed to the frame buffer, so the context must hold the room
// before the connection is built.
RelayServerConnection::RelayServerConnection(RelayContext& sdk, std::string frameBufferPath)
    : sdk(sdk), socket(sdk), buffer(sdk.Log(), sdk.Time(), sdk.RoomID().dwID, std::move(frameBufferPath)) {
    // Both packets are reused for every send. Input, SendFirstResend and DoResend dereference the
    // body without a null check and depend on its type being set here.
    inputPkg.stBody.Set<CSInputNtf>();
    resendPkg.stBody.Set<CSResendNtf>();
    socket.OnRecvPacket.Add([this](const CSPkg& pkg, int64_t t) { OnRecvPacket(pkg, t); });
    buffer.OnGoodFrameReceived = [](const CSFrame&, int64_t) {};
    // The buffer reports a frame when it arrives, so an input is settled then and not only when
    // UpdateLockstep hands the frame out.
    buffer.OnNewFrame = [this](const CSFrame& frame) { ConfirmInput(frame); };
}

RelayServerConnection::~RelayServerConnection() {
    Shutdown();
}

bool RelayServerConnection::Init(const RelayAddr& relay, bool reconnect) {
    addr = relay;
    isReconnect = reconnect;
    // A failed open leaves inited false, and Login, Logout, Input and Update all turn back on that
    // flag.
    if (!socket.Init(UDPSocket::EndPoint(relay), 8192, 1'048'576)) return false;
    buffer.LoadSavedFrames();
    inited = true;
    return true;
}

void RelayServerConnection::Login() {
    if (!inited) {
        sdk.Log().LogError("relay connection not inited");
        return;
    }
    if (logined) {
        sdk.Log().LogError("relay already login, call logout before relogin");
        return;
    }
    CSPkg pkg;
    CSLoginReq& req = pkg.stBody.Set<CSLoginReq>();
    req.bFramePerSec = Config::FRAME_RATE;
    req.bSeatCount = sdk.SeatCount();
    req.bReconnect = isReconnect ? 1 : 0;
    socket.SendPkg(pkg, 22);
    // Only the first request starts the wait. Calling Login again before an answer sends another
    // request but does not push the timeout back.
    if (loginSentAt == kUnsetTime) loginSentAt = sdk.Time().NowTicks();
}

void RelayServerConnection::Logout() {
    if (!inited) {
        sdk.Log().LogInfo("relay connection not inited");
        return;
    }
    if (!logined) {
        sdk.Log().LogInfo("not login yet, don't need logout");
        return;
    }
    sdk.Log().LogInfo("logout relay done");
    CSPkg pkg;
    pkg.stBody.Set<CSLogoutReq>().bMode = 0;
    socket.SendPkg(pkg, 30);
    // Cleared at once, without waiting for the answer: from here Input refuses and Update stops
    // re-sending, while CheckSilence goes over to watching logoutSentAt.
    logined = false;
    logoutSentAt = sdk.Time().NowTicks();
}

void RelayServerConnection::Input(CSInput& data, int redundance) {
    if (!inited) {
        sdk.Log().LogError("relay connection not inited");
        return;
    }
    if (!logined) {
        sdk.Log().LogError("not login yet, can't send anything");
        return;
    }
    // This limit must be checked before the copy below, because lastCmdData holds exactly
    // kMaxInputBytes bytes.
    if (data.bByteCount > kMaxInputBytes) {
        sdk.Log().LogError("max input length is " + std::to_string(kMaxInputBytes) +
                           ", but current input length is " + std::to_string(data.bByteCount));
        return;
    }
    if (data.szByte.size() < data.bByteCount) {
        sdk.Log().LogError("input holds " + std::to_string(data.szByte.size()) +
                           " state bytes, its count says " + std::to_string(data.bByteCount));
        return;
    }
    // A first input, another length or any different byte counts as a change, so {1, 2} after {1,
    // 2, 3} is one too. The comparison of bytes runs only when a stored state of equal length
    // exists.
    bool changed = !lastCmdData.has_value() || data.bByteCount != lastCmdDataLen;
    if (!changed)
        changed =
            !std::equal(data.szByte.begin(), data.szByte.begin() + data.bByteCount, lastCmdData->begin());
    if (changed) {
        if (!lastCmdData) lastCmdData.emplace();
        // This is the number the packet sent further down will carry, so it has to be read before
        // SendPkg moves on.
        latestSeqNoOfInputChanging = static_cast<int32_t>(socket.NextSeqNo());
        std::copy_n(data.szByte.begin(), data.bByteCount, lastCmdData->begin());
        lastCmdDataLen = data.bByteCount;
    }
    // The relay has taken in a packet that carried the current state: leave the bytes out.
    if (latestSeqNoOfInputChanging <= latestSeqNoOfReceiving) data.bByteCount = 0;
    // With the state left out and no events there is nothing to tell the relay, and no packet
    // leaves.
    if (data.bByteCount > 0 || data.bEventCount > 0) {
        CSInputNtf& ntf = *inputPkg.stBody.Get<CSInputNtf>();
        ntf.stCSInput = data;
        const uint32_t seq = socket.NextSeqNo();
        std::vector<uint8_t> datagram = socket.SendPkg(inputPkg, 100, redundance);
        // Only inputs with events are tracked. Lost state bytes need no such care, since they go
        // out with each Input until the relay is known to have them.
        if (data.bEventCount > 0 && !datagram.empty()) {
            // Copies sent at once are lost together in a bad moment; the events stay owed until
            // a frame shows them.
            if (pendingInputs.size() >= kMaxPendingInputs) {
                sdk.Log().LogError("input " + std::to_string(pendingInputs.front().seq) + " given up: " +
                                   std::to_string(kMaxPendingInputs) + " inputs wait for their frame");
                pendingInputs.pop_front();
                ++inputsGivenUp;
            }
            PendingInput pending;
            pending.seq = seq;
            pending.datagram = std::move(datagram);
            pending.events = EventKey(data);
            // With frame 2 as the newest received, the first frame that can hold this input is 3.
            // A late frame 1 with equal events therefore cannot confirm it.
            pending.firstFrameNo = static_cast<int64_t>(buffer.LatestRecvedFrameNo()) + 1;
            pending.nextDue = sdk.Time().NowTicks() + kInputResendFirstMs * Clock::kTicksPerMillisecond;
            pendingInputs.push_back(std::move(pending));
            inputEventsSent += data.bEventCount;
        }
        if (Config::ENABLE_DEBUG) {
            std::string text;
            ntf.visualize(text, 0, '\t');
            sdk.Log().LogDebug("send input: " + text);
        }
    } else if (Config::ENABLE_DEBUG) {
        sdk.Log().LogDebug("send input: skiped");
    }
}

void RelayServerConnection::Update(double) {
    if (!inited) return;
    socket.Update();
    // A packet handled by socket.Update may have closed the connection, so the flag is read a
    // second time.
    if (!inited) return;
    if (logined) {
        // Packets were handled first, so an input confirmed in this very call is no longer in the
        // list and is not sent again.
        ProcessResend();
        ResendPendingInputs();
    }
    CheckSilence();
}

void RelayServerConnection::ConfirmInput(const CSFrame& frame) {
    if (pendingInputs.empty()) return;
    const size_t seat = sdk.SelfSeatIndex();
    // The own seat is 255 until it is set, which lies outside the frame's inputs and ends here, as
    // does a count larger than the array.
    if (seat >= frame.bInputCount || seat >= frame.astInput.size()) return;
    const CSInput& in = frame.astInput[seat];
    if (in.bEventCount == 0) return;
    // The relay takes each datagram once and puts it into one frame whole, so a frame's events
    // stand for exactly one of our inputs; equal events are interchangeable, the oldest goes.
    const std::vector<uint8_t> key = EventKey(in);
    for (auto it = pendingInputs.begin(); it != pendingInputs.end(); ++it) {
        if (it->firstFrameNo <= static_cast<int64_t>(frame.dwFrameNo) && it->events == key) {
            inputEventsConfirmed += in.bEventCount;
            pendingInputs.erase(it);
            return;
        }
    }
}

// The loop header does not advance the iterator, because erase already returns the next element;
// every other branch must advance it itself.
void RelayServerConnection::ResendPendingInputs() {
    const int64_t now = sdk.Time().NowTicks();
    for (auto it = pendingInputs.begin(); it != pendingInputs.end();) {
        if (now < it->nextDue) {
            ++it;
            continue;
        }
        // The last copy still gets its full gap before the input is dropped. The gaps run 150,
        // 200, 250 and so on up to 650 ms, which adds up to 4,400 ms from the first send when
        // Update runs often.
        if (it->resends >= kInputResendTries) {
            sdk.Log().LogError("input " + std::to_string(it->seq) + " given up after " +
                               std::to_string(kInputResendTries) + " re-sends");
            ++inputsGivenUp;
            it = pendingInputs.erase(it);
            continue;
        }
        // The same sequence number: a relay that took the input in already drops this copy.
        socket.Send(it->datagram);
        ++it->resends;
        ++inputResends;
        // resends has already been raised, so the gap after the first copy is 150 + 50 * 1 = 200
        // ms. It counts from now, not from the missed due time, so a late Update causes no burst.
        it->nextDue =
            now + (kInputResendFirstMs + kInputResendStepMs * it->resends) * Clock::kTicksPerMillisecond;
        ++it;
    }
}

void RelayServerConnection::CheckSilence() {
    const int64_t now = sdk.Time().NowTicks();
    const int64_t limit = Config::SERVER_TIMEOUT_MS * Clock::kTicksPerMillisecond;
    // A pending logout comes first and returns, so its timeout only logs and closes; OnError is
    // not raised for it.
    if (logoutSentAt != kUnsetTime) {
        if (now - logoutSentAt > limit) {
            sdk.Log().LogError("relay did not answer the logout within " +
                               std::to_string(Config::SERVER_TIMEOUT_MS) + " ms, closing");
            Shutdown();
        }
        return;
    }
    int waitedFor = 0;
    // A logged-in connection counts from the last packet of whatever kind, one still logging in
    // from its first request. waitedFor is the command that failed to come, and handlers of
    // OnError get it as second argument.
    if (logined && lastHeardAt != kUnsetTime && now - lastHeardAt > limit) {
        waitedFor = 103;
    } else if (!logined && loginSentAt != kUnsetTime && now - loginSentAt > limit) {
        waitedFor = 23;
    }
    if (waitedFor == 0) return;
    // Raised before Shutdown, so handlers still find the connection inited.
    OnError.Raise(static_cast<int>(ErrorID::ERR_RELAY_TIMEOUT), waitedFor);
    sdk.Log().LogError("relay did not answer within " + std::to_string(Config::SERVER_TIMEOUT_MS) +
                       " ms, waiting for command " + std::to_string(waitedFor));
    Shutdown();
}

void RelayServerConnection::OnRecvPacket(const CSPkg& pkg, int64_t recvTime) {
    // A closed connection ignores what the socket still hands over.
    if (!inited) return;
    // Taken from the same clock that CheckSilence compares with, and set before the command is
    // looked at, so unknown commands count as a sign of life too.
    lastHeardAt = sdk.Time().NowTicks();
    switch (pkg.stHead.bCmd) {
        case 23: {
            const CSLoginAck* ack = pkg.stBody.Get<CSLoginAck>();
            if (ack == nullptr) return;
            // Any readable answer ends the login wait; one without a body returned above and
            // leaves the timeout running.
            loginSentAt = kUnsetTime;
            if (ack->iResult != 0) {
                OnError.Raise(static_cast<int>(ErrorID::ERR_RELAY_LOGIN_FAILED), 0);
                sdk.Log().LogError("login relay failed: " + std::to_string(ack->iResult));
                Shutdown();
                return;
            }
            OnLoginSuccess.Raise();
            logined = true;
            // Needs the frame buffer's newest number, and is sent once per accepted login to start
            // the flow of frames.
            SendFirstResend();
            buffer.LastReceiveTimeForForceResend(sdk.Time().NowTicks() + Clock::kTicksPerSecond);
            sdk.Log().LogInfo("login relay done");
            return;
        }
        case 31: {
            const CSLogoutAck* ack = pkg.stBody.Get<CSLogoutAck>();
            if (ack == nullptr) return;
            if (ack->iResult != 0) {
                sdk.Log().LogError("logout relay failed.(WTF?!): " + std::to_string(ack->iResult));
            } else {
                logined = false;
                sdk.Log().LogInfo("logout relay done");
            }
            // Whatever the result, the answer closes the connection.
            Shutdown();
            return;
        }
        case 102:
            if (const CSResendNtf* echo = pkg.stBody.Get<CSResendNtf>()) PingSample(*echo);
            return;
        case 103: {
            const CSFrameBufNtf* ntf = pkg.stBody.Get<CSFrameBufNtf>();
            if (ntf == nullptr) return;
            buffer.Input(*ntf, recvTime);
            if (Config::ENABLE_DEBUG) sdk.Log().LogDebug(buffer.BufferSnapshotStr());
            // Raised after the buffer took the packet, so handlers can already find its frames
            // there. It happens once in the object's life.
            if (!firstFrameReceived) {
                OnFirstFrame.Raise();
                firstFrameReceived = true;
            }
            // Only a higher number is taken, because datagrams can arrive out of order. If 7 was
            // seen and a late packet says 6, the value stays 7 and the state bytes remain left
            // out.
            if (static_cast<int64_t>(pkg.stHead.dwSeqNo) > static_cast<int64_t>(latestSeqNoOfReceiving))
                latestSeqNoOfReceiving = static_cast<int32_t>(pkg.stHead.dwSeqNo);
            return;
        }
        case 107: {
            const CSKickoutNtf* ntf = pkg.stBody.Get<CSKickoutNtf>();
            if (ntf == nullptr) return;
            OnError.Raise(static_cast<int>(ErrorID::ERR_RELAY_KICK), ntf->iResult);
            Shutdown();
            return;
        }
        default:
            return;
    }
}

void RelayServerConnection::SendFirstResend() {
    CSResendNtf& ntf = *resendPkg.stBody.Get<CSResendNtf>();
    ntf.llTicks = sdk.Time().NowTicks();
    ntf.llServerTicks = 0;
    ntf.bCSResendCount = 1;
    if (ntf.astCSResend.empty()) ntf.astCSResend.resize(1);
    // Asks for everything after the newest received frame: with none received this is frame 0. The
    // count is the largest signed 32-bit value, so the range stays open at its end.
    ntf.astCSResend[0].dwFrameNo = static_cast<uint32_t>(buffer.LatestRecvedFrameNo() + 1);
    ntf.astCSResend[0].dwFrameCount = 0x7FFFFFFF;
    socket.SendPkg(resendPkg, 102);
}

void RelayServerConnection::ProcessResend() {
    buffer.FetchResendRequests(resendRequests);
    DoResend(resendRequests);
}

void RelayServerConnection::DoResend(std::vector<FrameBuffer::ResendRequest>& requests) {
    if (requests.empty()) return;
    CSResendNtf& ntf = *resendPkg.stBody.Get<CSResendNtf>();
    // The stamp comes back in the relay's echo, from which PingSample gets the round trip; every
    // resend request thus also measures the ping.
    ntf.llTicks = sdk.Time().NowTicks();
    ntf.llServerTicks = 0;
    ntf.bCSResendCount = 0;
    // A packet holds at most kMaxResend ranges. The first ones are taken, and the clear at the end
    // empties the whole list, sent or not.
    const size_t n = std::min(requests.size(), CSResendNtf::kMaxResend);
    ntf.astCSResend.resize(n);
    for (size_t i = 0; i < n; ++i) {
        ntf.astCSResend[i].dwFrameNo = requests[i].start;
        ntf.astCSResend[i].dwFrameCount = requests[i].count;
        ++ntf.bCSResendCount;
    }
    socket.SendPkg(resendPkg, 102);
    if (Config::ENABLE_DEBUG) {
        std::string line = "Request resend :";
        for (size_t i = 0; i < n; ++i)
            line += "[start=" + std::to_string(requests[i].start) +
                    ", count = " + std::to_string(requests[i].count) + "]";
        sdk.Log().LogDebug(line);
    }
    requests.clear();
}

void RelayServerConnection::PingSample(const CSResendNtf& echo) {
    // The echo's stamp is whatever the relay sent back: a round trip that is negative, does not
    // fit or lasts longer than any live relay would take is no sample.
    const std::optional<int64_t> roundTrip = Clock::Difference(sdk.Time().NowTicks(), echo.llTicks);
    if (!roundTrip || *roundTrip < 0 || *roundTrip > kLongestRoundTripMs * Clock::kTicksPerMillisecond) {
        // One log line per connection is enough; a relay that keeps echoing such stamps would
        // otherwise fill the log.
        if (!implausibleEchoLogged) {
            sdk.Log().LogError("relay ping echo with an implausible time stamp " +
                               std::to_string(echo.llTicks) + " ignored");
            implausibleEchoLogged = true;
        }
        return;
    }
    // The ping is half the round trip: an echo that took 20 ms gives 10.
    latestPing = static_cast<uint32_t>(*roundTrip / 20'000);
    // The weight of the old average stops growing at 9, so from then on a new sample counts for
    // one tenth and the value follows recent changes. Samples 10, 20 and 30 give 10, 15 and 20.
    avgPing_Latest = (avgPing_Latest * avgPingCount_Latest + latestPing) / (avgPingCount_Latest + 1);
    if (avgPingCount_Latest <= 8) ++avgPingCount_Latest;
    // Weighs all samples alike; the product is formed in 64 bits because 32 could overflow in a
    // long session.
    avgPing_Total = static_cast<uint32_t>((uint64_t{avgPingCount_Total} * avgPing_Total + latestPing) /
                                          (uint64_t{avgPingCount_Total} + 1));
    ++avgPingCount_Total;
    maxPing = std::max(maxPing, latestPing);
}

bool RelayServerConnection::UpdateLockstep(CSFrame& frame, uint16_t& resendCount, uint16_t& stockSize,
                                           uint16_t& stockSizeRecommend, bool repeatStateInput) {
    const bool out = buffer.Output(frame, resendCount, repeatStateInput);
    stockSize = buffer.StockSize();
    stockSizeRecommend = buffer.StockSizeRecommend();
    const int64_t now = sdk.Time().NowTicks();
    if (!out) {
        // Before the first frame is handed out there is no game to stall, so waiting is not
        // counted. Later each failed call adds the time since the previous failed one.
        if (lagRecordStartTime != kUnsetTime) {
            if (lagRecordLatestLagTime != kUnsetTime) lagRecordLagTime += now - lagRecordLatestLagTime;
            lagRecordLatestLagTime = now;
        }
    } else {
        if (lagRecordStartTime == kUnsetTime) lagRecordStartTime = now;
        // Closes the stall by adding its last stretch. Unsetting the mark keeps the time until the
        // next failed call out of the sum.
        if (lagRecordLatestLagTime != kUnsetTime) {
            lagRecordLagTime += now - lagRecordLatestLagTime;
            lagRecordLatestLagTime = kUnsetTime;
        }
    }
    if (Config::ENABLE_DEBUG) sdk.Log().LogDebug(buffer.BufferSnapshotStr());
    return out;
}

uint32_t RelayServerConnection::LagRecord_GameTotalSec() const {
    if (lagRecordStartTime == kUnsetTime) return UINT32_MAX;
    return ClampMs(sdk.Time().NowTicks() - lagRecordStartTime);
}

uint32_t RelayServerConnection::LagRecord_LagTotalSec() const {
    // A stall still going on is included only up to the latest failed UpdateLockstep call.
    return ClampMs(lagRecordLagTime);
}

// Reached from the destructor, from packet handling and from CheckSilence, so it may run more than
// once on one object. Inputs still waiting are dropped without being counted as given up.
void RelayServerConnection::Shutdown() {
    socket.Free();
    pendingInputs.clear();
    buffer.Shutdown();
    inited = false;
    loginSentAt = logoutSentAt = kUnsetTime;
}

}  // namespace naval::libKandrel
