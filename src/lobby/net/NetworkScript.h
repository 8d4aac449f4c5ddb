#pragma once

#include <google/protobuf/message.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lobby/net/BaseClient.h"
#include "lobby/net/LobbyTypes.h"
#include "platform/engine/Component.h"

namespace naval {

class ILobbyEvents;

// The lobby client: a scene component that lives for the whole run. It owns the
// transport (replaced on every connect), starts every request with its 3 s
// time-out, and pumps received frames once per rendered frame.
class NetworkScript : public Component {
  public:
    using OnConnected = std::function<void(bool)>;
    using TransportFactory = std::function<std::unique_ptr<BaseClient>(ESocket)>;

    NetworkScript();
    ~NetworkScript() override;

    static NetworkScript* Instance() { return msInstance; }

    // Scene settings (defaults hold when a scene sets nothing).
    EServerIpList Server = EServerIpList::Lan1;
    ESocket SocketType = ESocket::TCP;
    EProcessor ProcessorStream = EProcessor::Protobuf;
    // One IPv4 text per EServerIpList member, and the port of each transport.
    std::array<std::string, 4> ServerAddresses{"127.0.0.1", "192.168.1.100", "192.168.1.101", "203.0.113.10"};
    std::array<std::int32_t, 3> ServerPorts{8888, 9999, 3563};
    // Replaces the address chosen from Server when not empty (the --server option).
    std::string ServerOverride;

    const std::string& ServerIp() const { return _serverIp; }
    std::int32_t ServerPort() const;
    // The key of the device's lobby identity (a setting: a deployment sets its own).
    static constexpr const char* kDefaultIdentityKey = "naval-lobby-device-identity-1";
    std::string IdentityKey = kDefaultIdentityKey;

    // The device's raw identifier: a credential, kept on this machine (local settings keys).
    const std::string& ClientId() const { return _clientId; }
    // What the lobby knows this device by, everywhere: the login's device id, the MQTT client
    // id and reply topic. A keyed hash of ClientId (DeviceIdentity::LobbyIdentity).
    std::string Identity() const;
    void SetClientId(std::string id) { _clientId = std::move(id); }
    void SetDevID(std::string id) { _clientId = std::move(id); }

    // Starts the connect routine; the result goes to ILobbyEvents::DispatchConnect.
    void Connect();
    // Starts one request; nothing at all without a client.
    void Request(const google::protobuf::Message& request, BaseClient::OnResponse callback);
    bool IsClientSocketOpen() const;
    void CloseClient();
    void QuitGame();
    // The request routine on the instance's client, not started.
    static Coroutine Execute(const google::protobuf::Message& request, BaseClient::OnResponse callback);

    BaseClient* client() const { return _client.get(); }
    // The application's bridge; without one, time-outs reconnect directly and
    // pushes are dropped with a warning.
    void SetEvents(ILobbyEvents* events);
    // Tests replace the transports.
    void SetTransportFactory(TransportFactory factory) { factory_ = std::move(factory); }
    float connectTimeout() const { return _connectTimeout; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ConfigServer();
    std::unique_ptr<BaseClient> CreateTransport(ESocket type) const;
    void Retire(std::unique_ptr<BaseClient> old);
    Coroutine ConnectRoutine();
    Coroutine RequestRoutine(std::unique_ptr<google::protobuf::Message> request,
                             BaseClient::OnResponse callback);
    Coroutine TimeoutRoutine(std::uint64_t generation, std::int32_t id);
    void ReportConnect(bool ok);

    static NetworkScript* msInstance;

    std::unique_ptr<BaseClient> _client;
    std::string _clientId;
    std::string _serverIp;
    std::array<std::int32_t, 3> _serverPort{8888, 9999, 3563};
    float _connectTimeout = 5.0f;
    OnConnected connected_;

    ILobbyEvents* events_ = nullptr;
    TransportFactory factory_;
    std::uint64_t generation_ = 0;  // bumps with every new client; old time-outs find a newer one
    CoroutineId connectRoutine_ = 0;
    bool pumping_ = false;
    std::vector<std::unique_ptr<BaseClient>> retired_;  // replaced during a pump; freed after it
};

}  // namespace naval
