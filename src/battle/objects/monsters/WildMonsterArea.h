#pragma once

// One wild-monster area: a neutral monster camp or one tower of the map. It
// reads its schedule ("MonsterRefresh") and its placements ("WildMonster")
// when it is made, creates its group when a scheduled time comes (combat time
// since the area was made), and creates the group again a cool-down after the
// whole group is gone. A later scheduled group replaces a living one.
//
// Everything but the camp's minimap icon (MiniIndex, CheckPoint,
// bKeepMiniIcon) is battle state and enters the hash; the icon is view state.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/common/StateHasher.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"

namespace naval {

class MonsterRefreshTableItem;

enum class MonsterType : int32_t { Type_Null = 0, Type_Monster = 1, Type_Tower = 2 };

class WildMonsterArea {
  public:
    struct MonsterTrigger {
        // Ms after the area was made.
        int32_t m_nTimeNode = -1;
        // Unit ids, one role each.
        std::vector<int32_t> m_MonsterIDList;
        // Ms between the group's end and its return; negative: it never returns.
        int32_t m_nCD = -1;
    };

    // Reads the tables at once; the combat clock now is the area's time zero.
    WildMonsterArea(MonsterType type, int32_t id, WarRoleOwn own);

    // Each tenth step: fires the triggers that came due, then the respawn check.
    void Logic();
    void CheckRefresh(int32_t now);
    // Drops the roles that are gone or whose death show has ended.
    void CheckRoleList();
    void CreatRoles(const MonsterTrigger& trigger);
    // The living group leaves the battle.
    void Release0();
    // The schedule and the group go.
    void Release();

    // View side: an emptied camp's icon goes once the local player sees the carrier's spawn point.
    void MiniMapCheckLogic();
    void SetDeleMiniIconSignl();

    // The column ("Monster_Pos" or "Monster_Rotation") of the first free placement that holds
    // the unit id as a whole entry of its unit list; key becomes that placement. Empty without one.
    std::string GetDate(int32_t unitId, std::string_view column, int32_t& key) const;
    void AddTrigger(int32_t time, std::string_view idList, int32_t cd);
    static const MonsterRefreshTableItem* GetMonsterRefreshLine(MonsterType type, int32_t areaId);
    static std::vector<int32_t> GetWildMonsterLine(MonsterType type, int32_t areaId);

    void Hash(StateHasher& h) const;

    MonsterType m_Type = MonsterType::Type_Null;
    int32_t m_Id = -1;
    WarRoleOwn m_Own = WarRoleOwn::Neutral;
    bool bLogic = false;
    int32_t m_nCurTime = -1;
    int32_t m_nRtime = -1;
    std::vector<MonsterTrigger> m_pRefreshTriggerList;
    std::vector<int32_t> m_RoleList;
    std::vector<int32_t> listWild;
    std::vector<int32_t> TemplistWild;
    MonsterTrigger pRefreshTrigger;
    bool bStartCD = false;
    int32_t RandomN = -1;
    // View state.
    int32_t MiniIndex = -1;
    bool bKeepMiniIcon = true;
    Vector2d CheckPoint;

  private:
    // Every member function that writes what the hash reads moves it (the fields are written
    // nowhere else): the area's values are kept as one run under it.
    void Wrote() { ++written_; }
    void HashValues(StateHasher& h) const;
    uint64_t written_ = 0;
    KeptRun<uint64_t> kept_;

    // A placement row of the area, read when the area is made so that a spawn frame parses no text.
    struct Placement {
        int32_t key = -1;
        std::vector<int> roles;
        std::string pos;
        std::string rot;
        // Both cells are three numbers; else a spawn reads them again for the line it logs.
        bool readable = false;
        Vector3d at;
        Vector3d turn;
    };
    void Init();
    void ReadPlacements();
    // The first free placement (in TemplistWild's order) whose unit list holds the id.
    const Placement* FreePlacement(int32_t unitId) const;

    std::map<int32_t, Placement> placements_;
};

}  // namespace naval
