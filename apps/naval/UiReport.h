#pragma once

// What the window shows, written on request for the player tests (`--ui-report FILE`): after
// SIGUSR1 the next drawn frame is described in FILE as JSON (the open windows, every drawn
// interface graphic with its screen rectangle, text, sprite and clip, where the harbour's
// buildings are on screen, the sea point at the screen's centre and the game time), so a test
// driving the window with real input can check the screen, find what to click and where to sail.

#include <cstdint>
#include <filesystem>
#include <string>

namespace naval {

class UiReport {
  public:
    // Installs the signal handler; an empty file leaves the report off.
    explicit UiReport(std::filesystem::path file);

    // After a drawn frame: writes the report when one was asked for.
    void AfterFrame();

    // The report of the current frame (screen pixels, origin top left).
    static std::string Describe(std::uint64_t seq);

  private:
    std::filesystem::path file_;
    std::uint64_t seq_ = 0;
};

}  // namespace naval
