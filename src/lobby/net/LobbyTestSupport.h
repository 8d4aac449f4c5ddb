/*
 * Lets lobby client code run without a server by building raw frames, faking the transport and
 * recording what reaches the listeners. A test hands a ReplyFrame to FakeTransport::Deliver, which
 * queues it through BaseClient, while outgoing commands pile up in sent. RecordingLobbyEvents
 * takes connect results, pushes and reconnects, and runs the pushes through a real dispatcher that
 * ends in RecordingPushSignals. Connect results can arrive on a transport's thread, so tests read
 * them through Connects().
 */
#pragma once

// Test doubles shared by the lobby client tests.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "lobby/net/BaseClient.h"
#include "lobby/net/ILobbyEvents.h"
#include "lobby/net/IPushSignals.h"
#include "lobby/net/PushNotification.h"

namespace naval::testing {

// A reply or push frame as the lobby server writes it (Protocol Buffers).
inline std::vector<std::uint8_t> ReplyFrame(std::int32_t messageId, std::int32_t sequenceId,
                                            const std::string& body = {}, const std::string& error = {}) {
    std::vector<std::uint8_t> f;
    auto put = [&f](std::int32_t v) {
        // Integers go out low byte first whatever the host's byte order: 326 (0x146) becomes 46 01
        // 00 00. The cast to unsigned makes -1 come out as FF FF FF FF.
        for (int i = 0; i < 4; ++i)
            f.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    };
    put(messageId);
    put(sequenceId);
    // The error length marks where the body starts; the body has no length of its own and runs to
    // the end of the frame. With the error "no" the body begins at byte 14.
    put(static_cast<std::int32_t>(error.size()));
    f.insert(f.end(), error.begin(), error.end());
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

// A transport without a network: records what is sent, frames are handed in by the test.
class FakeTransport final : public BaseClient {
  public:
    struct Sent {
        std::int32_t messageId;
        std::int32_t requestId;
        std::string body;
    };
    // Leaves open and connecting as they are, so after SocketClose a test that wants an open
    // transport sets open itself.
    void StartServer(const std::string& ip, std::int32_t port, EProcessor p) override {
        SetProcessorStream(p);
        startedIp = ip;
        startedPort = port;
        ++starts;
    }
    void SocketClose() override {
        open = false;
        connecting = false;
        ++closes;
    }
    void SendData(const google::protobuf::Message& c, std::int32_t id) override {
        sent.push_back({CommandBuilder::MessageId(c), id, c.SerializeAsString()});
    }
    bool IsSocketOpen() const override { return open; }
    bool IsSocketConnecting() const override { return connecting; }
    void Deliver(std::vector<std::uint8_t> frame) { EnqueueFrame(std::move(frame)); }

    bool open = true;
    bool connecting = false;
    std::string startedIp;
    std::int32_t startedPort = 0;
    int starts = 0;
    int closes = 0;
    std::vector<Sent> sent;
};

// Records the six push signals.
class RecordingPushSignals final : public IPushSignals {
  public:
    void MatchWaitConfirmResponse(const lobby::MatchWaitConfirmRes& p) override { matchWait.push_back(p); }
    void MatchConfirmStatusResponse(const lobby::MatchConfirmStatusRes& p) override {
        names.push_back(p.GetTypeName());
    }
    void MatchConfirmResultResponse(const lobby::MatchConfirmResultRes& p) override {
        names.push_back(p.GetTypeName());
    }
    void ReceiveChatResponse(const lobby::ReceiveChatRes& p) override { chat.push_back(p); }
    void CheckOnlineResponse(const lobby::CheckOnlineRes& p) override { names.push_back(p.GetTypeName()); }
    void MatchRoomNumberResponse(const lobby::MatchRoomNumberRes& p) override {
        names.push_back(p.GetTypeName());
    }

    std::vector<lobby::MatchWaitConfirmRes> matchWait;
    std::vector<lobby::ReceiveChatRes> chat;
    std::vector<std::string> names;  // the other four, by record name
};

// Stands in for the signal bridge: records connect results, forwards pushes to a
// real push dispatcher, and reconnects as the connect command will.
class RecordingLobbyEvents final : public ILobbyEvents {
  public:
    RecordingLobbyEvents() { pushes.RegisterHandler(); }
    void DispatchConnect(bool connected) override {
        // MqttClient::Lost, for one, reports from its network thread while the test thread polls,
        // so connects is touched only under this mutex. The other records have no lock.
        std::lock_guard lock(mutex);
        connects.push_back(connected);
    }
    void PushNotification(std::int32_t messageId, const Response& response) override {
        pushIds.push_back(messageId);
        pushes.Handler(messageId, response);
    }
    void Reconnect() override {
        ++reconnects;
        if (onReconnect) onReconnect();
    }
    bool IsLoginWindowOpen() const override { return loginWindowOpen; }

    std::vector<bool> Connects() {
        std::lock_guard lock(mutex);
        return connects;
    }

    std::mutex mutex;
    std::vector<bool> connects;
    std::vector<std::int32_t> pushIds;
    int reconnects = 0;
    bool loginWindowOpen = false;
    std::function<void()> onReconnect;
    RecordingPushSignals signals;
    // Declared after signals, whose address it takes, so signals is built first and destroyed
    // last. The naval:: is needed because the method PushNotification hides the type's name here.
    naval::PushNotification pushes{&signals};
};

}  // namespace naval::testing
