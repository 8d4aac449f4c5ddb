#pragma once

#include <cstdint>
#include <string>

namespace naval::libKandrel {

// Process-wide settings of the relay client, written by the game before it initialises the
// facade and read where they are used (a change takes effect at the next use).
struct Config {
    // `nProject` of the room key in every packet head.
    static inline int16_t PROJECT_ID = 1;
    // Center server: an IPv4 address text or a host name, and its UDP port.
    static inline std::string CENTER_SERVER_IP;
    static inline int CENTER_SERVER_PORT = 0;
    // Logic frames per second, announced at login.
    static inline uint8_t FRAME_RATE = 30;
    // Least time from the start of a ping test to the relay request, in milliseconds.
    static inline int64_t MIN_ELAPSE_BETWEEN_PING_TEST_AND_GET_RELAY = 2000;
    // Frames the frame buffer collects before it hands any out.
    static inline uint16_t MIN_FRAME_BUFFER_SIZE = 3;
    // Keep the frame file and the connection snapshot in the buffer folder.
    static inline bool ENABLE_BUFFERING = true;
    // Ping-test the candidate relays before asking the center server for one.
    static inline bool NEED_PING_TEST = true;
    // Write the debug lines (packet dumps, frame buffer state, ping details).
    static inline bool ENABLE_DEBUG = false;
    // A center or relay server that stays silent this long, in milliseconds, while the client
    // waits for it ends in an error event instead of a client waiting for ever.
    static inline int64_t SERVER_TIMEOUT_MS = 10'000;
};

}  // namespace naval::libKandrel
