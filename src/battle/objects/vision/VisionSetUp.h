#pragma once

// The battle's set-up of the vision objects: the fountain and grass patches of
// the loaded map, the cell watcher's grass and fountain callbacks, and their
// teardown. The battle loop calls these at its start, at each build of the
// map objects and at its end.

namespace naval {

class StateHasher;

// Connects the cell watcher of every role made from now on to the fountains and grass.
void InstallVisionHandlers();
void UninstallVisionHandlers();
// Releases the last map's fountains, grass and eyes (before the map objects are built).
void ReleaseVisionSceneObj();
// A fountain for every fountain id of the loaded map (with its owner) and a patch for every grass id.
void InitVisionSceneObj();
// Team vision, fountains, grass and eyes, in that order.
void HashVision(StateHasher& h);

}  // namespace naval
