#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lobby/net/BaseClient.h"

namespace naval {

// Lobby transport over TCP: frames are an int32 little-endian length and that many
// bytes. One thread per connection connects, then receives and queues whole frames.
class TcpClient final : public BaseClient {
  public:
    TcpClient() = default;
    ~TcpClient() override;

    void StartServer(const std::string& ip, std::int32_t port, EProcessor processorStream) override;
    void SocketClose() override;
    void SendData(const google::protobuf::Message& command, std::int32_t requestID) override;
    bool IsSocketOpen() const override { return open_; }
    bool IsSocketConnecting() const override { return _isConnecting; }

  private:
    void Run(std::uint32_t address, std::uint16_t port);
    bool Connect(std::uint32_t address, std::uint16_t port);
    void Receive();
    void Lost(const char* why);
    void SendAll(const std::uint8_t* data, std::size_t size);

    int _socket = -1;  // set before the thread starts, closed after it is joined
    int wakeFd_ = -1;  // an eventfd: written by SocketClose to end the thread's wait
    std::thread _thread;
    std::atomic<bool> _isConnecting{false};
    std::atomic<bool> open_{false};
    std::atomic<bool> stop_{false};
    std::mutex sendLock_;
};

}  // namespace naval
