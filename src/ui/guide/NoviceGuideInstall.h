#pragma once

// Plugs the tutorial into the app: the window manager's openings reach the
// step driver, the event classes are known, and every battle scene starts
// with a fresh guide. Called once at program start, whatever the sound and
// display settings.

namespace naval {

void InstallNoviceGuide();
// For runs without a player: every battle scene gets a stand-in that, half a
// second into a step that waits for the player (a dialogue, a highlight, the
// path sign, the tagged targets), ends it as the player would.
void AddGuideAutoPlay();
// Back to no guide (tests).
void UninstallNoviceGuide();

}  // namespace naval
