#pragma once

// Records every networked battle: installed into the lockstep driver's replay
// hooks, it opens the writer when the driver connects (not in a replay),
// writes the header from the room model and one frame record per pulled
// frame, and closes the writer when the driver shuts down.

#include <filesystem>

namespace naval {

class ReplayRecorder {
  public:
    static void Install();
    // Closes a recording still open and takes the hooks back.
    static void Uninstall();
    // The file of the latest recording (empty before the first).
    static std::filesystem::path LastFile();
};

}  // namespace naval
