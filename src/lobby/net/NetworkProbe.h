#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "lobby/net/NetworkReachability.h"

namespace naval {

// What the network button asks about the network: its kind, and the round trip to
// the lobby server. An echo ping needs privileges, so the round trip is the time a
// TCP connect to the server's port takes to be answered (accepted or refused).
class INetworkProbe {
  public:
    virtual ~INetworkProbe() = default;
    virtual NetworkReachability Reachability() const = 0;
    // Starts a measurement, replacing one in progress.
    virtual void StartPing(const std::string& ip, std::int32_t port) = 0;
    virtual bool PingDone() const = 0;
    // Milliseconds of the last finished measurement; -1 when the server did not answer.
    virtual float PingMs() const = 0;
};

// One measurement on a thread of its own, joined when it goes.
class TcpPing {
  public:
    TcpPing(const std::string& ip, std::int32_t port, int timeoutMs = 2000);
    ~TcpPing();
    TcpPing(const TcpPing&) = delete;
    TcpPing& operator=(const TcpPing&) = delete;

    bool isDone() const { return done_; }
    float time() const { return ms_; }

  private:
    void Run(std::string ip, std::int32_t port, int timeoutMs);

    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
    std::atomic<float> ms_{-1.0f};
    std::thread thread_;
};

class TcpNetworkProbe final : public INetworkProbe {
  public:
    NetworkReachability Reachability() const override { return naval::Reachability::Current(); }
    void StartPing(const std::string& ip, std::int32_t port) override {
        ping_ = std::make_unique<TcpPing>(ip, port);
    }
    bool PingDone() const override { return ping_ && ping_->isDone(); }
    float PingMs() const override { return ping_ ? ping_->time() : -1.0f; }

  private:
    std::unique_ptr<TcpPing> ping_;
};

// The delay text of the network button: whole milliseconds (fraction dropped), at most 460.
std::string DelayText(float ms);

}  // namespace naval
