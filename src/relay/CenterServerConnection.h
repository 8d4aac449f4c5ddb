#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "relay/Event.h"
#include "relay/Pinger.h"
#include "relay/RelayContext.h"
#include "relay/UDPSocket.h"
#include "relay/wire/RelayAddr.h"

namespace naval::libKandrel {

// The client's conversation with the center server: candidate relays, the optional ping test
// and its report, the relay selection and the lag report at the end of a battle. Replies are
// handled on the caller's thread inside Update; the report and the relay request after a ping
// test leave from short-lived threads, which Shutdown (or the next selection) joins.
class CenterServerConnection {
  public:
    // What the selection waits for, so that a silent server can be noticed.
    enum class Waiting { None, Candidates, ReportAck, Relay };

    explicit CenterServerConnection(RelayContext& sdk);
    ~CenterServerConnection();
    CenterServerConnection(const CenterServerConnection&) = delete;
    CenterServerConnection& operator=(const CenterServerConnection&) = delete;

    // `ip` is an IPv4 address text or a host name. False (and a log line) when it cannot be
    // resolved or the socket cannot be opened.
    bool Init(const std::string& ip, int port);
    void BeginSelectRelay(uint32_t roomID, bool doPingTest);
    void Update(double deltaTime);
    void ReportLag(const cs_relay::RelayAddr& addr, uint32_t gameTime, uint32_t lagTime, uint32_t avgPing,
                   uint32_t maxPing);
    void Shutdown();

    bool Connecting() const { return connecting; }
    const cs_relay::RelayAddr& SelectedRelay() const { return selectedRelay; }
    UDPSocket& Socket() { return socket; }

    Event<const cs_relay::RelayAddr&> OnRelaySelected;
    Event<int, int> OnError;

  private:
    void OnRecvPacket(const cs_relay::CSPkg& pkg, int64_t recvTime);
    void tFNPingReport(uint64_t generation);
    void tFNGetRelay(int64_t elapsedMs, uint64_t generation);
    void SendGetRelay();
    void SetWaiting(Waiting what);
    // Ends the threads of an earlier test and drops its testers.
    void StopPingTest();
    void RaiseError(int id, int param, const std::string& line);
    // Sleeps up to `ms`; false when the test it belongs to was dropped.
    bool Pause(int ms, uint64_t generation);

    RelayContext& sdk;
    UDPSocket socket;
    bool connecting = false;
    std::vector<std::pair<cs_relay::RelayAddr, std::unique_ptr<Pinger>>> dictPingOfRelays;
    mutable std::shared_mutex dictPingOfRelaysLocker;
    bool needPingTest = true;
    int64_t pingStartTimeMS = 0;
    uint32_t roomID = 0;
    cs_relay::RelayAddr selectedRelay;
    bool opened = false;

    std::thread reportThread, getRelayThread;
    std::mutex threadLock;
    std::condition_variable threadWake;
    std::atomic<uint64_t> generation{0};

    std::mutex waitLock;
    Waiting waiting = Waiting::None;
    int64_t waitingSince = 0;
};

}  // namespace naval::libKandrel
