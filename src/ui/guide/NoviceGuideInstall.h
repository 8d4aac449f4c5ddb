#pragma once

// Plugs the tutorial into the app: the window manager's openings reach the
// step driver, the event classes are known, and every battle scene starts
// with a fresh guide. Called once at program start, whatever the sound and
// display settings.

namespace naval {

void InstallNoviceGuide();
// Back to no guide (tests).
void UninstallNoviceGuide();

}  // namespace naval
