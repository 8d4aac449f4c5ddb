#pragma once

#include <cstdint>

namespace naval::libKandrel {

// Process-wide settings of the relay client, written by the game before it starts the client
// and read where they are used.
struct Config {
    // Frames the frame buffer collects before it hands any out.
    static inline uint16_t MIN_FRAME_BUFFER_SIZE = 3;
    // Keep the frame file in the buffer folder.
    static inline bool ENABLE_BUFFERING = true;
    // Write the debug lines (frame dumps, buffer state).
    static inline bool ENABLE_DEBUG = false;
};

}  // namespace naval::libKandrel
