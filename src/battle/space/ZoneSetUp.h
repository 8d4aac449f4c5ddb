#pragma once

namespace naval {

// Empties the zone registries and fills them from the loaded map grid's ids
// per cell kind (shoals, transfer points, lanes).
void InitSceneZones();
// Empties the zone registries (the battle's scene objects are released).
void ReleaseSceneZones();
// Drops the registries (battle tear-down).
void ClearSceneZones();

}  // namespace naval
