/*
 * Runs the lobby connection as coroutines on top of a replaceable transport. Connect closes the
 * old client, builds a new one and polls it until it opens or time runs out; a request is sent
 * through the current client and then watched by a timer that may trigger a reconnect. Update
 * pumps incoming frames, and a callback run from there may replace the very client being pumped,
 * so such clients are set aside until the pump returns. A generation number ties each timer to the
 * client it was started for.
 */
#include "lobby/net/NetworkScript.h"

#include <exception>

#include "lobby/net/DeviceIdentity.h"
#include "lobby/net/ILobbyEvents.h"
#include "lobby/net/MqttClient.h"
#include "lobby/net/TcpClient.h"
#include "lobby/net/WebSocketClient.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

namespace naval {

NetworkScript* NetworkScript::msInstance = nullptr;

NetworkScript::NetworkScript() = default;

NetworkScript::~NetworkScript() {
    if (msInstance == this) msInstance = nullptr;
}

void NetworkScript::Start() {
    msInstance = this;
    ConfigServer();
    _connectTimeout = 10.0f;
    _clientId = DeviceIdentity::UniqueIdentifier();
}

void NetworkScript::ConfigServer() {
    const auto index = static_cast<std::int32_t>(Server);
    // A Server value outside 1 to 3 takes the first address; an override then replaces whatever
    // was chosen.
    _serverIp = ServerAddresses[index >= 1 && index <= 3 ? static_cast<std::size_t>(index) : 0];
    if (!ServerOverride.empty()) _serverIp = ServerOverride;
    _serverPort = ServerPorts;
}

std::string NetworkScript::Identity() const {
    return DeviceIdentity::LobbyIdentity(_clientId, IdentityKey);
}

std::int32_t NetworkScript::ServerPort() const {
    const auto t = static_cast<std::int32_t>(SocketType);
    return _serverPort[t == 0 || t == 1 ? static_cast<std::size_t>(t) : 2];
}

void NetworkScript::SetEvents(ILobbyEvents* events) {
    events_ = events;
    if (_client) _client->SetEvents(events);
}

std::unique_ptr<BaseClient> NetworkScript::CreateTransport(ESocket type) const {
    if (factory_) return factory_(type);
    if (type == ESocket::WebSocket) return std::make_unique<WebSocketClient>();
    if (type == ESocket::TCP) return std::make_unique<TcpClient>();
    return std::make_unique<MqttClient>(Identity());
}

// Takes ownership of a client already closed by the caller. During a pump it is kept in retired_,
// since deleting it would free the object whose method is still running.
void NetworkScript::Retire(std::unique_ptr<BaseClient> old) {
    if (!old) return;
    if (pumping_)
        retired_.push_back(std::move(old));  // its pump is still on the stack
    else
        old.reset();
}

void NetworkScript::Connect() {
    // Stops a connect still in progress, so two routines never poll and replace the same client.
    if (connectRoutine_ != 0) StopCoroutine(connectRoutine_);
    connectRoutine_ = StartCoroutine(ConnectRoutine());
}

Coroutine NetworkScript::ConnectRoutine() {
    if (_client) {
        // A failing close is logged and must not keep the new connection from being made.
        try {
            _client->GodClose();
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
        }
        Retire(std::move(_client));
    }
    _client = CreateTransport(SocketType);
    ++generation_;
    _client->SetEvents(events_);
    _client->StartServer(_serverIp, ServerPort(), ProcessorStream);

    const float step = 0.1f;
    // With 10 seconds and steps of 0.1 the loop waits about 100 times. The client is tested again
    // after each wait because CloseClient may have removed it meanwhile.
    float left = _connectTimeout;
    while (left > 0.0f) {
        left -= step;
        if (!_client || !_client->IsSocketConnecting()) break;
        co_await WaitForSeconds{step};
    }
    const bool ok = _client && _client->IsSocketOpen();
    if (ok) {
        Debug::Log("Connect to server success");
    } else {
        Debug::Log("Connect to server fail");
        // The failed client is closed but stays in _client until the next connect or CloseClient.
        if (_client) _client->Close();
    }
    connectRoutine_ = 0;
    ReportConnect(ok);
}

void NetworkScript::ReportConnect(bool ok) {
    if (!connected_)
        connected_ = [this](bool result) {
            if (events_ != nullptr) events_->DispatchConnect(result);
        };
    connected_(ok);
}

void NetworkScript::Request(const google::protobuf::Message& request, BaseClient::OnResponse callback) {
    if (!_client) return;
    Debug::Log("Request:" + request.GetTypeName());
    // The routine outlives this call, so it owns a copy; the caller's message may be a temporary.
    std::unique_ptr<google::protobuf::Message> copy(request.New());
    copy->CopyFrom(request);
    StartCoroutine(RequestRoutine(std::move(copy), std::move(callback)));
}

Coroutine NetworkScript::RequestRoutine(std::unique_ptr<google::protobuf::Message> request,
                                        BaseClient::OnResponse callback) {
    if (!_client) co_return;
    std::optional<std::int32_t> id;
    try {
        id = _client->Execute(*request, std::move(callback));
    } catch (const std::exception& e) {
        Debug::LogError("Request " + request->GetTypeName() + " not sent: " + e.what());
    }
    // No id means nothing was sent that could time out, including when Execute threw.
    if (!id) co_return;
    co_await TimeoutRoutine(generation_, *id);
}

// Ids start again at 1000000 on a new connection. Without the generation check, a timer started
// for request 1000000 on the old client could expire the new client's request of the same number.
Coroutine NetworkScript::TimeoutRoutine(std::uint64_t generation, std::int32_t id) {
    co_await WaitForSeconds{3.0f};
    // A newer client means the old one's table was cleared: nothing is pending any more.
    if (!_client || generation != generation_ || !_client->ExpireRequest(id)) co_return;
    // By now the request has been expired, so with the login window open it is dropped without a
    // reconnect.
    if (events_ != nullptr && events_->IsLoginWindowOpen()) co_return;
    if (events_ != nullptr)
        events_->Reconnect();
    else
        Connect();
}

// The message is copied here rather than in the routine, because the caller may start the returned
// coroutine after the original is gone. Without an instance the result is an empty coroutine.
Coroutine NetworkScript::Execute(const google::protobuf::Message& request, BaseClient::OnResponse callback) {
    std::unique_ptr<google::protobuf::Message> copy(request.New());
    copy->CopyFrom(request);
    if (msInstance == nullptr) return Coroutine{};
    return msInstance->RequestRoutine(std::move(copy), std::move(callback));
}

bool NetworkScript::IsClientSocketOpen() const {
    return _client && _client->IsSocketOpen();
}

void NetworkScript::CloseClient() {
    if (!_client) return;
    _client->Close();
    Retire(std::move(_client));
}

void NetworkScript::QuitGame() {
    Application::Quit();
}

void NetworkScript::Update() {
    if (!_client) return;
    pumping_ = true;
    _client->UpdateMessageQueue();
    pumping_ = false;
    // The pump has returned, so clients replaced by its callbacks can be freed.
    retired_.clear();
}

void NetworkScript::OnDestroy() {
    CloseClient();
    retired_.clear();
    if (msInstance == this) msInstance = nullptr;
}

}  // namespace naval
