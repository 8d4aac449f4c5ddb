#pragma once

// The replay viewer in the client's window: a replay file's battle drawn as its
// player saw it (the battle's view and HUD: score, clock, kill feed, minimap)
// with the viewer's bar over it (ui/replay/ReplayBar.h). The battle is scanned
// once at the start for the bar's marks; then it plays at the bar's speed,
// pauses, and seeks (ReplaySession). A file that is damaged or from another
// client opens with the reader's reason over the bar and plays as far as it is
// whole; one that holds nothing to play shows the reason until closed.

#include <filesystem>
#include <string>

namespace naval {

class Display;
class UiReport;

struct ReplayViewerOptions {
    std::filesystem::path file;
    // The seat whose ship the camera follows first.
    int seat = 0;
    // For a file that does not record its war level.
    int warLevel = 1;
    std::filesystem::path dataDir = "data";
    // The first speed: the bar's highest that is no faster than these frames a drawn frame; 0 its
    // fastest.
    int speed = 1;
};

// Runs the viewer in the open window until its bar's "退出" or the window's
// close. 0 once closed by the viewer, 1 when the window was closed, 2 when the file plays nothing.
// The battle HUD's windows and scenes must be registered (InstallLocalBattleHud, or the client's
// start-up in the harbour).
int RunReplayViewer(const ReplayViewerOptions& options, Display& display, UiReport* report);

// Whether the file holds anything to play; when not, `why` says what is wrong with it.
bool ReplayViewerCanOpen(const std::filesystem::path& file, std::string& why);

// The harbour's "play" of a replay: the viewer opens for `file` in the running window once the
// frame in progress ends, and the harbour comes back when it closes (the client's main loop runs
// it through RunRequestedReplayViewer).
void OpenReplayViewer(const std::filesystem::path& file);
// Runs the viewer that OpenReplayViewer asked for, if any, then loads the harbour again. True when
// one ran (false: none asked); `windowClosed` is set when the player closed the window in it.
bool RunRequestedReplayViewer(Display& display, UiReport* report, const std::filesystem::path& dataDir,
                              bool& windowClosed);

}  // namespace naval
