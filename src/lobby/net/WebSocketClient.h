#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lobby/net/BaseClient.h"

namespace naval {

// Lobby transport over WebSocket (Boost.Beast on a thread of its own): each binary
// message is one frame; text messages are logged and dropped.
class WebSocketClient final : public BaseClient {
  public:
    // The library's connection states; -1 without a socket.
    enum State : int { Connecting = 0, Open = 1, Closing = 2, Closed = 3 };

    WebSocketClient();
    ~WebSocketClient() override;

    void StartServer(const std::string& ip, std::int32_t port, EProcessor processorStream) override;
    void SocketClose() override;
    void SendData(const google::protobuf::Message& command, std::int32_t requestID) override;
    bool IsSocketOpen() const override { return state() == Open; }
    bool IsSocketConnecting() const override { return state() == Connecting; }
    int state() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _webSocket;
};

}  // namespace naval
