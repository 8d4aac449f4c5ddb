#pragma once

// Records every networked battle: installed into the lockstep driver's replay
// hooks, it opens the writer when the driver connects (not in a replay),
// writes the header from the room model and one frame record per pulled
// frame, and closes the writer when the driver shuts down. A battle stepped
// without a relay that asks to be recorded goes through the same hooks, its
// header saying so.

#include <cstdint>
#include <filesystem>
#include <functional>

namespace naval {

class ReplayRecorder {
  public:
    // What the client keeps of every recording: told when a file is opened, and when it is closed
    // (the battle's end, or its scene gone), while the battle's roles are still there.
    struct Closed {
        std::filesystem::path file;
        uint32_t frames = 0;
        // False when writing failed (the frames before the failure may still play).
        bool whole = true;
    };
    static void SetOnOpened(std::function<void(const std::filesystem::path&)> opened);
    static void SetOnClosed(std::function<void(const Closed&)> closed);

    static void Install();
    // Closes a recording still open and takes the hooks back.
    static void Uninstall();
    // The file of the latest recording (empty before the first).
    static std::filesystem::path LastFile();
};

}  // namespace naval
