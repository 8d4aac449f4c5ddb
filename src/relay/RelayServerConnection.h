#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "relay/Event.h"
#include "relay/FrameBuffer.h"
#include "relay/RelayContext.h"
#include "relay/UDPSocket.h"
#include "relay/wire/CSFrame.h"
#include "relay/wire/CSPkg.h"
#include "relay/wire/RelayAddr.h"

namespace naval::libKandrel {

// The connection to the relay the center server chose: login, inputs with state-byte
// de-duplication, frames into the frame buffer, resend requests with their ping echo, the stall
// record and logout. Everything runs on the caller's thread; received packets arrive in Update.
class RelayServerConnection {
  public:
    static constexpr int64_t kUnsetTime = INT64_MIN;  // no clock reading takes this value
    static constexpr size_t kMaxInputBytes = 16;
    // An input with events is sent again, as the identical datagram, until its events show up in
    // a received frame: first this long after the original, each further gap one step longer.
    static constexpr int64_t kInputResendFirstMs = 150;
    static constexpr int64_t kInputResendStepMs = 50;
    static constexpr int kInputResendTries = 10;
    // Inputs waiting for their frame at most; the oldest is given up beyond (30 a second for
    // more than the whole re-send schedule).
    static constexpr size_t kMaxPendingInputs = 256;

    RelayServerConnection(RelayContext& sdk, std::string frameBufferPath);
    ~RelayServerConnection();
    RelayServerConnection(const RelayServerConnection&) = delete;
    RelayServerConnection& operator=(const RelayServerConnection&) = delete;

    // False (and a log line) when the socket cannot be opened.
    bool Init(const cs_relay::RelayAddr& addr, bool isReconnect);
    void Login();
    void Logout();
    // `data.bByteCount` becomes 0 when the relay already has these state bytes.
    void Input(cs_relay::CSInput& data, int redundance);
    void Update(double deltaTime);
    // The next frame into `frame` (see FrameBuffer::Output); false while none is due.
    bool UpdateLockstep(cs_relay::CSFrame& frame, uint16_t& resendCount, uint16_t& stockSize,
                        uint16_t& stockSizeRecommend, bool repeatStateInput);
    void Shutdown();

    const cs_relay::RelayAddr& Addr() const { return addr; }
    FrameBuffer& Buffer() { return buffer; }
    bool Inited() const { return inited; }
    bool Logined() const { return logined; }
    uint32_t LatestPing() const { return latestPing; }
    uint32_t MaxPing() const { return maxPing; }
    int64_t AVGPing_Latest() const { return avgPing_Latest; }
    uint32_t AVGPing_Total() const { return avgPing_Total; }
    // Whole milliseconds since the first frame was handed out (4,294,967,295 before).
    uint32_t LagRecord_GameTotalSec() const;
    // Whole milliseconds of stall so far.
    uint32_t LagRecord_LagTotalSec() const;
    int32_t LatestSeqNoOfInputChanging() const { return latestSeqNoOfInputChanging; }
    int32_t LatestSeqNoOfReceiving() const { return latestSeqNoOfReceiving; }
    UDPSocket& Socket() { return socket; }
    // Events of the inputs sent, events of those found back in received frames, datagrams sent
    // again, and inputs given up after every try.
    int64_t InputEventsSent() const { return inputEventsSent; }
    int64_t InputEventsConfirmed() const { return inputEventsConfirmed; }
    int64_t InputResends() const { return inputResends; }
    int64_t InputsGivenUp() const { return inputsGivenUp; }
    size_t PendingInputs() const { return pendingInputs.size(); }

    Event<int, int> OnError;
    Event<> OnLoginSuccess;
    Event<> OnFirstFrame;

  private:
    void OnRecvPacket(const cs_relay::CSPkg& pkg, int64_t recvTime);
    void ProcessResend();
    void DoResend(std::vector<FrameBuffer::ResendRequest>& requests);
    void SendFirstResend();
    void PingSample(const cs_relay::CSResendNtf& echo);
    void CheckSilence();
    void ConfirmInput(const cs_relay::CSFrame& frame);
    void ResendPendingInputs();

    // An input with events not yet seen in a frame. Its events can only be in a frame made after
    // it was sent, so in no frame up to the newest one received at that time.
    struct PendingInput {
        uint32_t seq = 0;
        std::vector<uint8_t> datagram;
        std::vector<uint8_t> events;  // each event's byte count and bytes, in order
        int64_t firstFrameNo = 0;
        int64_t nextDue = 0;
        int resends = 0;
    };

    RelayContext& sdk;
    UDPSocket socket;
    FrameBuffer buffer;
    bool isReconnect = false;
    cs_relay::RelayAddr addr;
    bool inited = false;
    bool logined = false;
    std::vector<FrameBuffer::ResendRequest> resendRequests;
    int64_t avgPing_Latest = 0;
    uint32_t avgPingCount_Latest = 0;
    uint32_t avgPing_Total = 0;
    uint32_t avgPingCount_Total = 0;
    uint32_t latestPing = 0;
    uint32_t maxPing = 0;
    // Echoes whose round trip is longer than this are ignored.
    static constexpr int64_t kLongestRoundTripMs = 60'000;
    bool implausibleEchoLogged = false;
    int32_t latestSeqNoOfInputChanging = -1;
    int32_t latestSeqNoOfReceiving = 0;
    int64_t lagRecordStartTime = kUnsetTime;
    int64_t lagRecordLatestLagTime = kUnsetTime;
    int64_t lagRecordLagTime = 0;
    bool firstFrameReceived = false;
    std::optional<std::array<uint8_t, kMaxInputBytes>> lastCmdData;
    uint8_t lastCmdDataLen = 0;
    cs_relay::CSPkg inputPkg;
    cs_relay::CSPkg resendPkg;

    // Silence watch: when the login or logout request left, and when the relay was last heard.
    int64_t loginSentAt = kUnsetTime;
    int64_t logoutSentAt = kUnsetTime;
    int64_t lastHeardAt = kUnsetTime;

    std::deque<PendingInput> pendingInputs;
    int64_t inputEventsSent = 0;
    int64_t inputEventsConfirmed = 0;
    int64_t inputResends = 0;
    int64_t inputsGivenUp = 0;
};

}  // namespace naval::libKandrel
