/*
 * Holds the current minimap and fog views as pointers that start at neutral objects and return to
 * them on a null Install, so callers of Current need no null check.
 */
#include "battle/objects/monsters/MonsterAreaViews.h"

namespace naval {

namespace {
IMonsterAreaMiniMap g_noMiniMap;
IMonsterAreaMiniMap* g_miniMap = &g_noMiniMap;
IMonsterAreaFog g_noFog;
IMonsterAreaFog* g_fog = &g_noFog;
}  // namespace

IMonsterAreaMiniMap& IMonsterAreaMiniMap::Current() {
    return *g_miniMap;
}

void IMonsterAreaMiniMap::Install(IMonsterAreaMiniMap* minimap) {
    g_miniMap = minimap != nullptr ? minimap : &g_noMiniMap;
}

IMonsterAreaFog& IMonsterAreaFog::Current() {
    return *g_fog;
}

void IMonsterAreaFog::Install(IMonsterAreaFog* fog) {
    g_fog = fog != nullptr ? fog : &g_noFog;
}

}  // namespace naval
