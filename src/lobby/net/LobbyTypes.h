#pragma once

#include <cstddef>
#include <cstdint>

namespace naval {

// Which lobby server the client talks to. Any other value selects the loopback address.
enum class EServerIpList : std::int32_t { Local = 0, Lan1 = 1, Lan2 = 2, Public = 3 };

// Transport: TCP 8888, WebSocket 9999, MQTT 3563. Any value other than 0 and 1 is MQTT.
enum class ESocket : std::int32_t { TCP = 0, WebSocket = 1, Mqtt = 2 };

// Body encoding of the frames.
enum class EProcessor : std::int32_t { Json = 0, Protobuf = 1 };

// Largest frame a transport accepts from the server. The lobby's biggest replies
// (the tavern data) are a few kilobytes; anything near this is a broken or hostile peer.
inline constexpr std::size_t kMaxLobbyFrameBytes = std::size_t{1} << 20;

}  // namespace naval
