#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "lobby/net/BaseClient.h"

struct mosquitto;
struct mosquitto_message;
typedef struct mqtt5__property mosquitto_property;

namespace naval {

// Lobby transport over MQTT (libmosquitto, MQTT 5). A request is published to
// "MSGID/{message id}/{request id}" with the body alone as payload and, as its
// response topic, this client's reply topic "REPLY/{client id}". The client
// subscribes to that topic only; every publish on it is one frame.
class MqttClient final : public BaseClient {
  public:
    // The client id is the device id's first 20 characters.
    explicit MqttClient(const std::string& deviceUniqueId);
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
    static void OnConnect(mosquitto*, void* self, int rc, int flags, const mosquitto_property*);
    static void OnSubscribe(mosquitto*, void* self, int mid, int count, const int* granted,
                            const mosquitto_property*);
    static void OnMessage(mosquitto*, void* self, const mosquitto_message* message,
                          const mosquitto_property*);
    static void OnDisconnect(mosquitto*, void* self, int rc, const mosquitto_property*);
    static void OnLog(mosquitto*, void* self, int level, const char* text);

    mosquitto* _mqttClient = nullptr;
    std::thread thread_;
    std::atomic<bool> isConnecting{false};
    std::atomic<bool> isClose{false};
    std::atomic<bool> connected_{false};
    std::atomic<bool> stop_{false};
    std::string _deviceId;
    std::string replyTopic_;
};

}  // namespace naval
