#include "lobby/net/MqttClient.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <mutex>

#include "lobby/net/ILobbyEvents.h"
#include "lobby/net/messages/RecordJson.h"
#include "platform/engine/Debug.h"

namespace naval {
namespace {

constexpr int kKeepAliveSeconds = 300;
constexpr int kLoopMs = 5;

void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

}  // namespace

MqttClient::MqttClient(const std::string& deviceUniqueId)
    : _deviceId(deviceUniqueId.substr(0, 20)), replyTopic_(ReplyTopic(_deviceId)) {}

MqttClient::~MqttClient() {
    SocketClose();
}

void MqttClient::StartServer(const std::string& ip, std::int32_t port, EProcessor processorStream) {
    SetProcessorStream(processorStream);
    InitLibrary();
    SocketClose();
    _mqttClient = mosquitto_new(_deviceId.empty() ? nullptr : _deviceId.c_str(), true, this);
    if (_mqttClient == nullptr) {
        Debug::LogError("Lobby MQTT: no client for id \"" + _deviceId + "\"");
        return;
    }
    mosquitto_int_option(_mqttClient, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    mosquitto_threaded_set(_mqttClient, true);
    mosquitto_connect_v5_callback_set(_mqttClient, &MqttClient::OnConnect);
    mosquitto_subscribe_v5_callback_set(_mqttClient, &MqttClient::OnSubscribe);
    mosquitto_message_v5_callback_set(_mqttClient, &MqttClient::OnMessage);
    mosquitto_disconnect_v5_callback_set(_mqttClient, &MqttClient::OnDisconnect);
    mosquitto_log_callback_set(_mqttClient, &MqttClient::OnLog);
    isConnecting = true;
    isClose = true;
    stop_ = false;
    thread_ = std::thread(&MqttClient::Run, this, ip, static_cast<int>(port));
    Debug::Log("deviceId:" + _deviceId);
}

void MqttClient::Run(std::string host, int port) {
    // Non-blocking, so a close never waits for a connect to an unreachable broker.
    const int rc = mosquitto_connect_bind_async(_mqttClient, host.c_str(), port, kKeepAliveSeconds, nullptr);
    if (rc != MOSQ_ERR_SUCCESS) {
        Debug::LogError("Lobby MQTT: connect to " + host + ":" + std::to_string(port) +
                        " failed: " + mosquitto_strerror(rc));
        isConnecting = false;
        return;
    }
    // Our own loop rather than the library's, which would reconnect on its own.
    while (!stop_) {
        const int r = mosquitto_loop(_mqttClient, kLoopMs, 1);
        if (r != MOSQ_ERR_SUCCESS) break;
    }
    isConnecting = false;
    connected_ = false;
}

void MqttClient::OnConnect(mosquitto* m, void* self, int rc, int, const mosquitto_property*) {
    auto* c = static_cast<MqttClient*>(self);
    if (rc != 0) {
        Debug::LogError(std::string("Lobby MQTT: broker refused the connection: ") +
                        mosquitto_reason_string(rc));
        c->isConnecting = false;
        return;
    }
    c->isClose = false;
    mosquitto_subscribe_v5(m, nullptr, c->replyTopic_.c_str(), 1, 0, nullptr);
}

void MqttClient::OnSubscribe(mosquitto*, void* self, int, int count, const int* granted,
                             const mosquitto_property*) {
    auto* c = static_cast<MqttClient*>(self);
    if (count < 1 || granted[0] > 2) {
        Debug::LogError("Lobby MQTT: broker refused the reply topic " + c->replyTopic_);
    } else {
        c->connected_ = true;
    }
    c->isConnecting = false;
}

void MqttClient::OnMessage(mosquitto*, void* self, const mosquitto_message* message,
                           const mosquitto_property*) {
    auto* c = static_cast<MqttClient*>(self);
    if (message->topic == nullptr || c->replyTopic_ != message->topic) {
        Debug::LogWarning(std::string("Lobby MQTT: publish on ") + (message->topic ? message->topic : "?") +
                          " dropped");
        return;
    }
    const auto size = static_cast<std::size_t>(message->payloadlen);
    if (size > kMaxLobbyFrameBytes) {
        Debug::LogError("Lobby MQTT: frame of " + std::to_string(size) + " bytes dropped");
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(message->payload);
    c->EnqueueFrame(std::vector<std::uint8_t>(bytes, bytes + size));
}

void MqttClient::OnDisconnect(mosquitto*, void* self, int rc, const mosquitto_property*) {
    auto* c = static_cast<MqttClient*>(self);
    const bool wasOpen = c->connected_.exchange(false);
    c->isConnecting = false;
    // Our own disconnect is no lost connection: reporting it would start another connect.
    if (c->stop_ || rc == 0) return;
    Debug::Log("ConnectionClosed");
    if (wasOpen && c->events() != nullptr) c->events()->DispatchConnect(false);
}

void MqttClient::OnLog(mosquitto*, void*, int level, const char* text) {
    if (level == MOSQ_LOG_ERR || level == MOSQ_LOG_WARNING) Debug::Log(std::string("mosquitto: ") + text);
}

void MqttClient::SendData(const google::protobuf::Message& command, std::int32_t requestID) {
    if (_mqttClient == nullptr) return;
    const std::string topic =
        "MSGID/" + std::to_string(CommandBuilder::MessageId(command)) + "/" + std::to_string(requestID);
    std::string payload;
    if (processorStream() == EProcessor::Protobuf) {
        payload = CommandBuilder::ProtoSerialize(command);
    } else {
        payload = lobby::RecordJson::ToJson(command).dump();
        Debug::Log(topic + " , " + payload);
    }
    mosquitto_property* props = nullptr;
    mosquitto_property_add_string(&props, MQTT_PROP_RESPONSE_TOPIC, replyTopic_.c_str());
    const int rc = mosquitto_publish_v5(_mqttClient, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                                        payload.data(), 0, false, props);
    mosquitto_property_free_all(&props);
    if (rc != MOSQ_ERR_SUCCESS)
        Debug::LogError("Lobby MQTT: publish to " + topic + " failed: " + mosquitto_strerror(rc));
}

void MqttClient::SocketClose() {
    if (_mqttClient == nullptr) return;
    stop_ = true;
    if (connected_) mosquitto_disconnect(_mqttClient);
    if (thread_.joinable()) thread_.join();
    mosquitto_destroy(_mqttClient);
    _mqttClient = nullptr;
    connected_ = false;
    isConnecting = false;
}

}  // namespace naval
