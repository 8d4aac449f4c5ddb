#pragma once

namespace naval {

// Plugs the battle into the client: every battle scene gets its two drivers,
// the battle reads the app's shared room and the lobby's chosen server, a
// battle that cannot start goes back to the harbour, and the battle's HUD
// signals go through the signal bridge. The tutorial scene runs as a local
// battle.
void InstallBattle();

// The battle's view (camera rig, role looks, the map's sea and islands) in the
// current scene; battle scenes add it while a window shows them.
void AddBattleView();

// This device's controls in the running battle scene (the joystick or the movement keys, and the
// HUD's queued actions); the battle's own input from now on.
void AddLocalControls();
void SetBattleViewShown(bool shown);
bool BattleViewShown();

}  // namespace naval
