#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

#include "relay/RelayContext.h"
#include "relay/UDPSocket.h"
#include "relay/wire/RelayAddr.h"

namespace naval::libKandrel {

// Measures one candidate relay: ten pings 100 ms apart over a socket of its own, each answered or
// given up after 1,000 ms, condensed into one score. Runs by itself on two threads from creation;
// the destructor stops it early and joins them.
class Pinger {
  public:
    static constexpr int PING_TIMES = 10;
    static constexpr uint32_t PING_TIME_OUT = 1000;
    static constexpr uint32_t kLost = 4'294'967'295u;

    struct Analysis {
        uint32_t avgPing = kLost;
        uint32_t maxPing = kLost;
        float lostRate = 1.0f;
    };

    Pinger(RelayContext& sdk, const cs_relay::RelayAddr& relay);
    ~Pinger();
    Pinger(const Pinger&) = delete;
    Pinger& operator=(const Pinger&) = delete;

    bool Finished() const { return finished.load(std::memory_order_acquire); }
    // Milliseconds, at most 1,000; read only once Finished.
    uint32_t MaxPingConsiderLostRate() const { return Score(maxPing, lostRate); }
    uint32_t AvgPing() const { return avgPing; }
    const cs_relay::RelayAddr& Target() const { return targetAddr; }
    // The echo times in finishing order, kLost for a lost ping; read only once Finished.
    const std::vector<uint32_t>& Results() const { return lstPingresult; }

    // Average, maximum and loss rate of finished pings.
    static Analysis AnalysisPingResult(const std::vector<uint32_t>& results);
    // The worst echo time, raised towards 1,000 ms from a loss rate above 0.21 on.
    static uint32_t Score(uint32_t maxPing, float lostRate);

  private:
    void PingSend();
    void Main();
    void OnRecvPacket(const cs_relay::CSPkg& pkg, int64_t recvTime);
    uint32_t NowMs() const { return static_cast<uint32_t>(sdk.Time().NowMs()); }
    // Sleeps up to `ms`; false when the tester is being stopped.
    bool Pause(int ms);

    RelayContext& sdk;
    UDPSocket socket;
    cs_relay::RelayAddr targetAddr;
    std::vector<uint32_t> lstPingresult;
    std::map<int, uint32_t> dictPingRecord;
    mutable std::shared_mutex dictPingRecordLock;
    std::thread tPing, tMain;
    std::atomic<bool> allPingSended{false};
    std::atomic<bool> finished{false};
    uint32_t avgPing = kLost;
    uint32_t maxPing = kLost;
    float lostRate = 1.0f;

    std::mutex stopLock;
    std::condition_variable stopWake;
    bool stopping = false;
};

}  // namespace naval::libKandrel
