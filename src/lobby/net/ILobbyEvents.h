#pragma once

#include <cstdint>

namespace naval {

class Response;

// What the lobby client hands to the application: the signal bridge implements it
// (connect results and reconnects become signals, pushes go to the push dispatcher)
// and the window manager answers whether the login window is open.
class ILobbyEvents {
  public:
    virtual ~ILobbyEvents() = default;

    // Result of a connect. May be called on a library thread (a lost MQTT
    // connection): the implementation queues it for the main thread.
    virtual void DispatchConnect(bool connected) = 0;
    // A server push (sequence id 999,999 or less), on the main thread during the
    // pump; `response` is valid for the call only.
    virtual void PushNotification(std::int32_t messageId, const Response& response) = 0;
    // A request timed out: start a new connect.
    virtual void Reconnect() = 0;
    // While the login window is open a time-out does not reconnect.
    virtual bool IsLoginWindowOpen() const = 0;
};

}  // namespace naval
