#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "relay/CenterServerConnection.h"
#include "relay/Clock.h"
#include "relay/ConnectionSnapshot.h"
#include "relay/ErrorID.h"
#include "relay/Event.h"
#include "relay/FrameBuffer.h"
#include "relay/Logger.h"
#include "relay/LoggerWrap.h"
#include "relay/RelayContext.h"
#include "relay/RelayServerConnection.h"
#include "relay/wire/CSFrame.h"
#include "relay/wire/RoomID.h"

namespace naval::libKandrel {

// The one object through which the game plays a networked battle: the center server chooses a
// relay, the relay connection logs in, takes the inputs and hands out the frames in order. All
// operations and all four events run on the caller's thread, the events inside Update. Nothing
// is thrown to the caller: failures are log lines, false results or the error event.
class LockstepSDK {
  public:
    // `logger` and `clock` stay the caller's; without a logger lines go to standard output,
    // without a clock the system clock is used.
    explicit LockstepSDK(Logger* logger = nullptr, const Clock* clock = nullptr);
    ~LockstepSDK();
    LockstepSDK(const LockstepSDK&) = delete;
    LockstepSDK& operator=(const LockstepSDK&) = delete;

    // False when the center server address cannot be resolved or its socket not opened.
    bool InitWithConfig(uint32_t selfUserID, const std::string& bufferPath);
    // False when the own id is not in the list; nothing is sent then.
    bool Connect(uint32_t roomID, const std::vector<uint32_t>& roomUserIDs);
    void Update(double deltaTime);
    void Ready();
    // The next frame into `frame`, which keeps its storage for a later frame; false while none is
    // due.
    bool UpdateLockstep(cs_relay::CSFrame& frame, uint16_t& resendCount, uint16_t& stockSize,
                        uint16_t& stockSizeRecommend, bool repeatStateInput);
    void Input(cs_relay::CSInput& data, int redundance);
    void Disconnect();
    void Shutdown();
    // The battle is over for this client: its frame file and connection snapshot are removed, so
    // that no later battle (one that reuses the room id included) starts from its frames.
    void ForgetBattle();

    // A battle lasts at most this long (ten hours); a connection snapshot older than that cannot
    // belong to a battle still being played.
    static constexpr int64_t kLongestBattleTicks = 10LL * 3600 * Clock::kTicksPerSecond;

    Logger& GetLogger() { return logger; }
    const cs_relay::RoomID& RoomID() const { return roomID; }
    uint8_t SelfSeatIndex() const { return selfSeatIndex; }
    uint8_t SeatCount() const { return static_cast<uint8_t>(roomUserIDs.size()); }
    int64_t LatestPing2Relay() const { return relayServer ? relayServer->LatestPing() : 0; }
    void EnableStatistics(bool on) { enableStatistics = on; }
    // The owner calls Update every step anyway: the relay socket is read there, and its receiver
    // thread stays asleep (see UDPSocket). Kept for the relay connections made later.
    void SetReceiveInUpdate(bool on);
    bool Inited() const { return inited; }
    bool Working() const { return working; }
    const std::vector<uint32_t>& RoomUserIDs() const { return roomUserIDs; }
    RelayServerConnection* RelayServer() { return relayServer.get(); }
    CenterServerConnection& CenterServer() { return *centerServer; }
    ConnectionSnapshot* ConnSnapshot() { return connSnapshot.get(); }

    Event<> OnConnected;
    Event<> OnSelfReady;
    Event<> OnEverybodyReady;
    Event<ErrorID, int> OnError;

    // Statistics series; only the resend counts grow with statistics off.
    std::vector<int> arryAVGPing, arryLatestPing, arryStockRecommentSize, arryStockRealSize,
        arryProfilerFrameResendCount;
    std::vector<FrameBuffer::BufferSnapshotWrap> arryBufferSnapshot;
    double frameWasteRate = 0;

  private:
    void DoInit(uint32_t selfUserID, const std::string& bufferPath, bool& ok);
    void OnCenterServerConnError(int errorID, int param);
    void OnRelayServerConnError(int errorID, int param);
    void OnCenterServerGiveBestRelay(const cs_relay::RelayAddr& addr);
    void DoConnectToRelay(const cs_relay::RelayAddr& addr, bool isReconnect);
    // Removes a frame file that the connection snapshot beside it does not tie to this battle
    // (this room, this player, the same members, recent enough), before the connection loads it.
    void DropFramesOfAnotherBattle();
    void RemoveBattleFiles();
    void OnRelayServerSaidSelfReady();
    void OnRelayServerSaidAllReady();
    void CheckReady();
    void DoProfilerSample();
    void DoProfilerRecordResendCount(uint32_t count);
    // Runs `body`, turning anything thrown below into an error line.
    template <class F>
    void Guard(const char* what, F&& body);

    SystemClock systemClock;
    const Clock* clock;
    std::unique_ptr<Logger> ownLogger;
    LoggerWrap logger;
    RelayContext context;
    bool inited = false;
    bool working = false;
    bool bSelfReady = false;
    bool bEverybodyReady = false;
    bool bAlready = false;
    cs_relay::RoomID roomID;
    std::vector<uint32_t> roomUserIDs;
    uint32_t selfUserID = 0;
    uint8_t selfSeatIndex = 255;
    std::unique_ptr<CenterServerConnection> centerServer;
    std::unique_ptr<RelayServerConnection> relayServer;
    std::unique_ptr<ConnectionSnapshot> connSnapshot;
    std::string frameBufferPath;
    bool enableStatistics = false;
    bool receiveInUpdate = false;
};

}  // namespace naval::libKandrel
