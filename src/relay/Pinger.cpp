/*
 * Sends numbered pings to one relay from one thread while a second updates the socket and gives up
 * late ones. The two share a record of send times by order number; an echo or a timeout takes its
 * entry out and adds a result. Once sending is over and the record is empty, the results are
 * condensed and the finished flag is published.
 */
#include "relay/Pinger.h"

#include <chrono>
#include <string>

#include "relay/Config.h"

namespace naval::libKandrel {

using cs_relay::CSPingNtf;
using cs_relay::CSPkg;

Pinger::Pinger(RelayContext& sdk, const cs_relay::RelayAddr& relay)
    : sdk(sdk), socket(sdk), targetAddr(relay) {
    socket.OnRecvPacket.Add([this](const CSPkg& pkg, int64_t t) { OnRecvPacket(pkg, t); });
    if (Config::ENABLE_DEBUG) sdk.Log().LogDebug("[pinger] start");
    // On failure no thread starts. Ten lost pings give the default analysis and so a score of
    // 1,000, and the tester counts as finished at once.
    if (!socket.Init(UDPSocket::EndPoint(relay), 8192, 8192)) {
        // No socket: every ping counts as lost.
        lstPingresult.assign(PING_TIMES, kLost);
        const Analysis a = AnalysisPingResult(lstPingresult);
        avgPing = a.avgPing;
        maxPing = a.maxPing;
        lostRate = a.lostRate;
        finished.store(true, std::memory_order_release);
        return;
    }
    // Started last, when the handler is registered and all members, including the flags declared
    // after the threads, are initialised.
    tPing = std::thread([this] { PingSend(); });
    tMain = std::thread([this] { Main(); });
}

Pinger::~Pinger() {
    {
        std::lock_guard lock(stopLock);
        // Set under the lock so that a thread about to wait in Pause can't miss the wake-up.
        stopping = true;
    }
    stopWake.notify_all();
    if (tPing.joinable()) tPing.join();
    if (tMain.joinable()) tMain.join();
    socket.Free();
}

// The flag is never reset, so once stopping has begun any further call returns false without
// sleeping.
bool Pinger::Pause(int ms) {
    std::unique_lock lock(stopLock);
    return !stopWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
}

void Pinger::PingSend() {
    CSPkg pkg;
    for (int order = 0; order < PING_TIMES; ++order) {
        {
            // Recorded before sending, because an echo without an entry is ignored.
            std::unique_lock lock(dictPingRecordLock);
            dictPingRecord[order] = NowMs();
        }
        pkg.stBody.Set<CSPingNtf>().iClientOrderID = order;
        socket.SendPkg(pkg, 105);
        if (Config::ENABLE_DEBUG) sdk.Log().LogDebug("[pinger] send ping");
        if (!Pause(100)) break;
    }
    // Also set when sending was cut short, since it only means that no more pings will follow.
    allPingSended.store(true, std::memory_order_release);
}

void Pinger::Main() {
    std::vector<int> expired;
    for (;;) {
        socket.Update();
        const uint32_t now = NowMs();
        expired.clear();
        {
            std::shared_lock lock(dictPingRecordLock);
            // Unsigned subtraction stays right when the 32-bit millisecond count wraps: sent at
            // 4,294,967,290 and now 10 gives 16.
            for (const auto& [order, sent] : dictPingRecord)
                if (static_cast<uint32_t>(now - sent) > PING_TIME_OUT) expired.push_back(order);
        }
        // Expired pings are gathered under the shared lock and removed under the exclusive one,
        // which is taken only when there is something to remove.
        if (!expired.empty()) {
            std::unique_lock lock(dictPingRecordLock);
            for (int order : expired) {
                dictPingRecord.erase(order);
                lstPingresult.push_back(kLost);
            }
        }
        bool empty;
        {
            std::shared_lock lock(dictPingRecordLock);
            empty = dictPingRecord.empty();
        }
        // An empty record alone is not enough, as it also occurs between two pings.
        if (allPingSended.load(std::memory_order_acquire) && empty) break;
        if (!Pause(1)) {
            // Stopped early: what is still waiting counts as lost.
            std::unique_lock lock(dictPingRecordLock);
            // Pings not yet sent add nothing, so an early stop can leave fewer than ten results.
            for (size_t i = 0; i < dictPingRecord.size(); ++i) lstPingresult.push_back(kLost);
            dictPingRecord.clear();
            break;
        }
    }
    const Analysis a = AnalysisPingResult(lstPingresult);
    avgPing = a.avgPing;
    maxPing = a.maxPing;
    lostRate = a.lostRate;
    // Averages and results must be complete before this store; it pairs with the acquiring load in
    // Finished, after which other threads read them without a lock.
    finished.store(true, std::memory_order_release);
    socket.Free();
    if (Config::ENABLE_DEBUG) {
        std::string line =
            "[pinger] ping " + UDPSocket::IpText(targetAddr.ulRelayIP) + " finished with detail : ";
        for (uint32_t r : lstPingresult)
            line += (r == kLost ? std::string("timeout") : std::to_string(r)) + " ";
        sdk.Log().LogDebug(line);
    }
}

void Pinger::OnRecvPacket(const CSPkg& pkg, int64_t) {
    if (pkg.stHead.bCmd != 105) return;
    const CSPingNtf* ping = pkg.stBody.Get<CSPingNtf>();
    if (ping == nullptr) return;
    const uint32_t now = NowMs();
    uint32_t sent = 0;
    {
        std::shared_lock lock(dictPingRecordLock);
        const auto it = dictPingRecord.find(ping->iClientOrderID);
        if (it == dictPingRecord.end()) return;
        sent = it->second;
    }
    // The entry stays in the record, so Main later counts this ping as lost.
    if (now < sent) {
        if (Config::ENABLE_DEBUG)
            sdk.Log().LogError("[pinger] ping receive time is earlier than ping send time!");
        return;
    }
    size_t left = 0;
    {
        std::unique_lock lock(dictPingRecordLock);
        dictPingRecord.erase(ping->iClientOrderID);
        left = dictPingRecord.size();
        lstPingresult.push_back(now - sent);
    }
    if (Config::ENABLE_DEBUG)
        sdk.Log().LogDebug("[pinger] recv ping, " + std::to_string(left) + " ping request remaining");
}

// Lost pings count only towards the loss rate. With no echo at all, or an empty list, the defaults
// remain, which also avoids dividing by zero.
Pinger::Analysis Pinger::AnalysisPingResult(const std::vector<uint32_t>& results) {
    Analysis a;
    uint32_t count = 0, sum = 0, worst = 0;
    for (uint32_t r : results) {
        if (r == kLost) continue;
        ++count;
        sum += r;
        if (r > worst) worst = r;
    }
    if (count > 0) {
        a.avgPing = sum / count;
        a.maxPing = worst;
        a.lostRate = static_cast<float>(results.size() - count) / static_cast<float>(results.size());
    }
    return a;
}

uint32_t Pinger::Score(uint32_t maxPing, float lostRate) {
    const double rate = lostRate;
    // Up to two lost pings in ten leave the worst echo as it is, apart from the cap.
    if (rate <= 0.21) return maxPing > 1000 ? 1000 : maxPing;
    // Must precede the subtraction below, which would wrap for a maximum above 1,000 such as
    // kLost.
    if (rate >= 0.99 || maxPing >= 1000) return 1000;
    const float excess = lostRate - 0.2f;
    const float product = excess * static_cast<float>(1000u - maxPing);
    // Loss from 0.2 to 1 is mapped onto the distance to 1,000. A maximum of 100 with loss 0.3
    // gives 0.1 * 900 / 0.8 = 112.5, cut to 112, so the score is 212.
    const double quotient = static_cast<double>(product) / (1.0 - static_cast<double>(0.2f));
    const uint64_t score = static_cast<uint64_t>(maxPing) + static_cast<uint64_t>(quotient);
    return score > 1000 ? 1000 : static_cast<uint32_t>(score);
}

}  // namespace naval::libKandrel
