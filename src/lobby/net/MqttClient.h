#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "lobby/net/BaseClient.h"

struct mosquitto;
struct mosquitto_message;

namespace naval {

// Lobby transport over MQTT (libmosquitto, MQTT 3.1.1). A request is published to
// "MSGID/{message id}/{request id}/{client id}" with the body alone as payload; the
// lobby answers on this client's reply topic "REPLY/{client id}". The client
// subscribes to that topic only; every publish on it is one frame.
class MqttClient final : public BaseClient {
  public:
    // The client id is the first 20 characters of the device's lobby identity, never of its raw
    // identifier (NetworkScript::Identity).
    explicit MqttClient(const std::string& deviceIdentity);
    ~MqttClient() override;

    void StartServer(const std::string& ip, std::int32_t port, EProcessor processorStream) override;
    void SocketClose() override;
    void SendData(const google::protobuf::Message& command, std::int32_t requestID) override;
    // Open once the reply topic is subscribed, so no reply can be missed.
    bool IsSocketOpen() const override { return connected_; }
    bool IsSocketConnecting() const override { return isConnecting; }

    const std::string& deviceId() const { return _deviceId; }
    const std::string& replyTopic() const { return replyTopic_; }
    static std::string ReplyTopic(const std::string& clientId) { return "REPLY/" + clientId; }

  private:
    void Run(std::string host, int port);
    // A lost connection is logged, and reported as a failed connect when it had been open.
    void Lost(int rc);
    static void OnConnect(mosquitto*, void* self, int rc);
    static void OnSubscribe(mosquitto*, void* self, int mid, int count, const int* granted);
    static void OnMessage(mosquitto*, void* self, const mosquitto_message* message);
    static void OnDisconnect(mosquitto*, void* self, int rc);
    static void OnLog(mosquitto*, void* self, int level, const char* text);
    // `text` with the device's identity and client id made unreadable, for the log.
    std::string Redacted(std::string text) const;

    mosquitto* _mqttClient = nullptr;
    std::thread thread_;
    std::atomic<bool> isConnecting{false};
    std::atomic<bool> isClose{false};
    std::atomic<bool> connected_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> lost_{false};
    std::string _deviceId;
    std::string replyTopic_;
    std::string identity_;
};

}  // namespace naval
