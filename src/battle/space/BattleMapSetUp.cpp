/*
 * Runs the map's set-up and its two tear-downs by calling the managers concerned in a fixed order;
 * the two loading steps are the ones that can stop the set-up.
 */
#include "battle/space/BattleMapSetUp.h"

#include "battle/space/MAStar_Dll.h"
#include "battle/space/MapInfoMgr.h"
#include "battle/space/MapPathDate.h"
#include "battle/space/RoleMarch.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "battle/space/ZoneSetUp.h"
#include "platform/engine/Debug.h"

namespace naval {

bool InitBattleMap(const std::string& mapName, ISoldierFactory* soldiers) {
    if (!MAStar_Dll::MAStarInit(mapName)) return false;  // reported
    if (!TRoleMirrorMgr::GetInstance().LoadWalls(mapName)) {
        Debug::LogError("battle set-up stops: the walls of map \"" + mapName + "\" did not load");
        // Returning here skips the zones and the spawners; the planner started above stays as it
        // is.
        return false;
    }
    InitSceneZones();
    RoleMarch::GetInstance().Init(soldiers);
    return true;
}

void ReleaseBattleMap() {
    ReleaseSceneZones();
    TRoleMirrorMgr::Release();
    MapPathDateMgr::GetInstance().Clear();
}

void ClearBattleMap() {
    MapInfoMgr::Clear();
    RoleMarch::Clear();
    ClearSceneZones();
}

}  // namespace naval
