#pragma once

#include <string>

namespace naval {

class ISoldierFactory;

// The map part of battle set-up, in order: the grid and its planner, the
// mirror space's walls, the zone registries, the lane spawners. False (with
// an error naming the map) when the grid or the walls do not load: the
// battle must not start then, and nothing after the failed step is built.
bool InitBattleMap(const std::string& mapName, ISoldierFactory* soldiers);
// The battle's scene objects are released: registries, mirror space, path caches.
void ReleaseBattleMap();
// Battle tear-down: the grid, the spawners and the registries are dropped.
void ClearBattleMap();

}  // namespace naval
