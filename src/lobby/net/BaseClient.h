#pragma once

#include <google/protobuf/message.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "lobby/net/CommandBuilder.h"
#include "lobby/net/LobbyTypes.h"
#include "lobby/net/Response.h"

namespace naval {

class ILobbyEvents;

// A lobby transport: numbers requests, keeps the requests that wait for a reply,
// and turns the frames its threads queued into Responses for their callbacks or,
// for pushes, for the application's push dispatcher.
class BaseClient {
  public:
    using OnResponse = std::function<void(const Response&)>;

    enum ESystemRequest : std::int32_t { EnterCity = 10029, Max = 1'000'000 };

    struct RequestCmdCallBack {
        std::int32_t Id = 0;
        OnResponse CallBack;
    };

    BaseClient() = default;
    virtual ~BaseClient() = default;
    BaseClient(const BaseClient&) = delete;
    BaseClient& operator=(const BaseClient&) = delete;

    // Begins connecting and returns at once.
    virtual void StartServer(const std::string& ip, std::int32_t port, EProcessor processorStream) = 0;
    // Closes the connection and joins the transport's threads; safe when not connected.
    virtual void SocketClose() = 0;
    virtual void SendData(const google::protobuf::Message& command, std::int32_t requestID) = 0;
    virtual bool IsSocketOpen() const = 0;
    virtual bool IsSocketConnecting() const = 0;

    // The request routine up to its wait: sends the request under a new id and, with
    // a callback, makes it pending. Returns the pending id, or none when nothing
    // waits (socket not open: "Socket isn't available"; no callback).
    std::optional<std::int32_t> Execute(const google::protobuf::Message& command, OnResponse callback);
    // After the wait: drops the request if it is still pending and logs the time-out.
    // True when it was still pending.
    bool ExpireRequest(std::int32_t id);

    // Once per rendered frame: delivers every queued frame in arrival order.
    void UpdateMessageQueue();

    void Clear();
    void Close();
    void GodClose();

    void SetEvents(ILobbyEvents* events) { events_.store(events); }
    EProcessor processorStream() const { return _processorStream; }
    std::int32_t counter() const { return _counter; }
    void SetCounter(std::int32_t next) { _counter = next; }  // tests and tools
    std::size_t PendingCount() const;

  protected:
    // Transport threads: one whole frame.
    void EnqueueFrame(std::vector<std::uint8_t> frame);
    void SetProcessorStream(EProcessor p) { _processorStream = p; }
    ILobbyEvents* events() const { return events_.load(); }
    // Transport threads: an open connection broke (not our own close). Reported as a
    // failed connect, so the connect-response command reconnects with its back-off.
    void ReportConnectionLost();
    // Transport threads: marks the connection closed and forgets the pending requests in one
    // step, so no caller sees it closed with requests still listed. True when it was open.
    bool CloseAndForget(std::atomic<bool>& open);

  private:
    std::int32_t _counter = Max;
    std::map<std::int32_t, RequestCmdCallBack> _commandMap;
    mutable std::mutex _tableLock;  // the TCP receive thread clears the table on a lost connection
    std::vector<std::vector<std::uint8_t>> _dataQueue;
    std::vector<std::vector<std::uint8_t>> _commandList;
    std::mutex _queueLock;
    EProcessor _processorStream = EProcessor::Json;
    std::atomic<ILobbyEvents*> events_{nullptr};  // read by transport threads on a lost connection
};

}  // namespace naval
