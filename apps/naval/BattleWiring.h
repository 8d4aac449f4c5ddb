#pragma once

#include <string_view>

namespace naval {

class GameObject;

// Plugs the battle into the client: every battle scene gets its two drivers,
// the battle reads the app's shared room and the lobby's chosen server, a
// battle that cannot start goes back to the harbour, and the battle's HUD
// signals go through the signal bridge. The tutorial scene runs as a local
// battle.
void InstallBattle();

class SceneManager;

// A local battle shown in a window gets the battle scenes' HUD: InstallLocalBattleHud
// registers what the battle scenes register (once, before the run); AddLocalBattleHud adds
// to the battle's scene, before its drivers, the battle context (its start command opens the
// HUD windows by war level), the overhead bars' pools, the interface camera and the HUD's
// effects; AddLocalBattleHudTeardown, once the battle started, has its end clear the bars.
void InstallLocalBattleHud(SceneManager& scenes);
void AddLocalBattleHud();
void AddLocalBattleHudTeardown();

// The battle's view (camera rig, role looks, the map's sea and islands) in the
// current scene; battle scenes add it while a window shows them.
void AddBattleView();

// The capture points' rings, labels, icons and effects in the scene being built; before its
// battle starts, so that the points built at the start are seen. Once per scene.
void AddCaptureView();

// This device's controls in the running battle scene (the joystick or the movement keys, and the
// HUD's queued actions); the battle's own input from now on.
void AddLocalControls();
void SetBattleViewShown(bool shown);
bool BattleViewShown();

// A root object of the scene being built (of the active scene outside a build). A load behind the
// loading window builds the battle scene while the harbour is still the active scene, so a plain
// Find by name answers with the harbour's object of that name.
GameObject* OwnSceneRoot(std::string_view name);

}  // namespace naval
