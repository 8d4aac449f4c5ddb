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

MqttClient::MqttClient(const std::string& deviceIdentity)
    : _deviceId(deviceIdentity.substr(0, 20)),
      replyTopic_(ReplyTopic(_deviceId)),
      identity_(deviceIdentity) {}

std::string MqttClient::Redacted(std::string text) const {
    for (const std::string* secret : {&identity_, &_deviceId}) {
        for (std::size_t at; !secret->empty() && (at = text.find(*secret)) != std::string::npos;)
            text.replace(at, secret->size(), "<device>");
    }
    return text;
}

MqttClient::~MqttClient() {
    SocketClose();
}

void MqttClient::StartServer(const std::string& ip, std::int32_t port, EProcessor processorStream) {
    SetProcessorStream(processorStream);
    InitLibrary();
    SocketClose();
    _mqttClient = mosquitto_new(_deviceId.empty() ? nullptr : _deviceId.c_str(), true, this);
    if (_mqttClient == nullptr) {
        Debug::LogError("Lobby MQTT: no library client");
        return;
    }
    // MQTT 3.1.1: its packets carry no properties. The library's MQTT 5 property reader aborts the
    // process on an unknown property id, so a broker could end the client with one publish.
    mosquitto_int_option(_mqttClient, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_threaded_set(_mqttClient, true);
    mosquitto_connect_callback_set(_mqttClient, &MqttClient::OnConnect);
    mosquitto_subscribe_callback_set(_mqttClient, &MqttClient::OnSubscribe);
    mosquitto_message_callback_set(_mqttClient, &MqttClient::OnMessage);
    mosquitto_disconnect_callback_set(_mqttClient, &MqttClient::OnDisconnect);
    mosquitto_log_callback_set(_mqttClient, &MqttClient::OnLog);
    isConnecting = true;
    isClose = true;
    stop_ = false;
    lost_ = false;
    thread_ = std::thread(&MqttClient::Run, this, ip, static_cast<int>(port));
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
    int r = MOSQ_ERR_SUCCESS;
    while (!stop_) {
        r = mosquitto_loop(_mqttClient, kLoopMs, 1);
        if (r != MOSQ_ERR_SUCCESS) break;
    }
    if (!stop_) Lost(r);
    isConnecting = false;
    connected_ = false;
}

void MqttClient::Lost(int rc) {
    // Once per connection, whether the library's callback or the end of the loop says it first.
    if (lost_.exchange(true)) return;
    const bool wasOpen = connected_.exchange(false);
    isConnecting = false;
    Debug::LogError(std::string("Lobby MQTT: connection lost: ") + mosquitto_strerror(rc));
    if (!wasOpen) return;
    Debug::Log("ConnectionClosed");
    if (events() != nullptr) events()->DispatchConnect(false);
}

void MqttClient::OnConnect(mosquitto* m, void* self, int rc) {
    auto* c = static_cast<MqttClient*>(self);
    if (rc != 0) {
        Debug::LogError(std::string("Lobby MQTT: broker refused the connection: ") +
                        mosquitto_connack_string(rc));
        c->isConnecting = false;
        return;
    }
    c->isClose = false;
    mosquitto_subscribe(m, nullptr, c->replyTopic_.c_str(), 1);
}

void MqttClient::OnSubscribe(mosquitto*, void* self, int, int count, const int* granted) {
    auto* c = static_cast<MqttClient*>(self);
    if (count < 1 || granted[0] > 2) {
        Debug::LogError("Lobby MQTT: broker refused the reply topic");
    } else {
        c->connected_ = true;
    }
    c->isConnecting = false;
}

void MqttClient::OnMessage(mosquitto*, void* self, const mosquitto_message* message) {
    auto* c = static_cast<MqttClient*>(self);
    if (message->topic == nullptr || c->replyTopic_ != message->topic) {
        Debug::LogWarning("Lobby MQTT: publish on another topic dropped");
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

void MqttClient::OnDisconnect(mosquitto*, void* self, int rc) {
    auto* c = static_cast<MqttClient*>(self);
    // Our own disconnect is no lost connection: reporting it would start another connect.
    if (c->stop_) {
        c->connected_ = false;
        c->isConnecting = false;
        return;
    }
    c->Lost(rc);
}

void MqttClient::OnLog(mosquitto*, void* self, int level, const char* text) {
    if (level != MOSQ_LOG_ERR && level != MOSQ_LOG_WARNING) return;
    // The library names the client by its id, which stays out of the log.
    Debug::Log("mosquitto: " + static_cast<MqttClient*>(self)->Redacted(text));
}

void MqttClient::SendData(const google::protobuf::Message& command, std::int32_t requestID) {
    if (_mqttClient == nullptr) return;
    // The last level names the sender: MQTT 3.1.1 has no response topic, and the lobby answers on
    // the reply topic of that client id.
    const std::string shown =
        "MSGID/" + std::to_string(CommandBuilder::MessageId(command)) + "/" + std::to_string(requestID);
    const std::string topic = shown + "/" + _deviceId;
    std::string payload;
    if (processorStream() == EProcessor::Protobuf) {
        payload = CommandBuilder::ProtoSerialize(command);
    } else {
        payload = lobby::RecordJson::ToJson(command).dump();
        Debug::Log(shown + " , " + Redacted(payload));  // the login's device id stays out
    }
    const int rc = mosquitto_publish(_mqttClient, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                                     payload.data(), 0, false);
    if (rc != MOSQ_ERR_SUCCESS)
        Debug::LogError("Lobby MQTT: publish to " + shown + " failed: " + mosquitto_strerror(rc));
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
