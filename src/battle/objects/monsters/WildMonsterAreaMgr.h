#pragma once

// The wild-monster areas of one battle: the monster camps of the map's
// wild-monster cells and one area per tower of the map. The scene build adds
// them, the step ticks them every tenth logic step (camps first, then towers,
// each in the order added), the view ticks their minimap icons every 500 ms
// of combat time. One per battle: made on first use, dropped at battle end.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/objects/monsters/WildMonsterArea.h"
#include "foundation/tables/WarRoleOwn.h"

namespace naval {

class StateHasher;

class WildMonsterAreaMgr {
  public:
    static WildMonsterAreaMgr& GetInstance();
    static WildMonsterAreaMgr* CurrentInstance();
    // Battle end: the instance goes.
    static void Clear();

    // Type 1 a monster camp, type 2 a tower, each once per id; other types are ignored.
    void AddWildMonsterArea(int32_t type, int32_t Id, WarRoleOwn own);
    // The map's areas: every wild-monster cell id as a neutral camp, then every tower id (ids
    // below 0 skipped) with the map's owner of that tower.
    void AddMapAreas();
    // Monster camps only.
    WildMonsterArea* GetWildMonsterAreaById(int32_t id) const;
    WildMonsterArea* GetTowerAreaById(int32_t id) const;
    void Logic();
    // View side.
    void MiniMapCheckLogic();
    // Every area's group leaves the battle and the areas go (the next battle's scene build).
    void Release();

    const std::vector<std::unique_ptr<WildMonsterArea>>& MonsterAreas() const { return m_WildMonsterAreaDic; }
    const std::vector<std::unique_ptr<WildMonsterArea>>& TowerAreas() const { return m_TowerDic; }

    void Hash(StateHasher& h) const;

  private:
    // In the order added.
    std::vector<std::unique_ptr<WildMonsterArea>> m_WildMonsterAreaDic;
    std::vector<std::unique_ptr<WildMonsterArea>> m_TowerDic;
};

}  // namespace naval
