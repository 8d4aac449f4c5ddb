#pragma once

// Team vision: which roles of the other camps each camp sees. Every tenth
// logic step, before the roles are ticked, the pass rebuilds for red, blue and
// neutral the role indices of the other camps that camp sees; the unit AI,
// tower fire and the skills' target search read those lists until the next
// pass. A target is seen when an observer of the camp has it within its own
// sight distance (fixed-point, the edge included) with no wall of the mirror
// space between them (a fixed-point line cast over the wall polygons), is
// not dead, and is not invisible unless the observer is a tower or base.
// Neutral roles see only while in battle; fountains neither see nor are seen.
//
// The lists are this manager's own: callers read them and never keep them
// across a pass. One instance per battle: made on first use, dropped by Clear
// at battle end.
//
// The minimap follows the local player's camp: roles that enter or leave its
// list switch their minimap element (a view call of the role); a monster the
// camp saw dead is switched off when it drops out and never switched on again.

#include <array>
#include <cstdint>
#include <vector>

#include "battle/objects/vision/RoleSightData.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/FInt.h"

namespace naval {

class StateHasher;
class WarRole;

class SightStatisticsMgr {
  public:
    static constexpr int kCamps = 3;

    static SightStatisticsMgr& GetInstance();
    // The instance if one exists, without making it.
    static SightStatisticsMgr* CurrentInstance();
    // Makes, at the battle's start, the instance that the first GetInstance takes (until then
    // CurrentInstance is null, as before).
    static void Prepare();
    // Empties the lists and drops the instance (battle end).
    static void Clear();

    SightStatisticsMgr();

    // The vision pass over the registry's role indices in creation order.
    void Logic(const std::vector<int32_t>& pRoleList);

    // Cell [ownSelf, ownTarget]; empty for a camp and itself and for a camp out of range.
    const std::vector<int32_t>& GetSightTeamList(int ownSelf, int ownTarget) const;
    // Every role of the other camps that `own` saw in the last pass.
    const std::vector<int32_t>& GetNoSelfTeamList(int own) const;
    bool IsContainsRoleIndex(int ownSelf, int ownTarget, int index) const;
    // The roles of camp TargetOwn and kind `type` strictly within `range` of curRole, in the
    // registry's index order. Vision, state and death are ignored; curRole itself counts.
    static std::vector<WarRole*> GetSightRoleList(const WarRole* curRole, int TargetOwn, FInt range,
                                                  int type);

    // Vision eyes report themselves here; eyes do not take part in team vision.
    void AddOtherRoleSightData(const RoleSightData&) {}
    void DeleOtherRoleSightData(const RoleSightData&) {}

    // Dead monsters the local camp saw dead (each once): their minimap element stays off.
    const std::vector<int32_t>& DeathList() const { return deathList; }

    // The sight grid (from which the per-camp lists follow). The local camp's minimap
    // bookkeeping (lastOtherTeamList, deathList) is view state and differs between the
    // clients of a battle, so it stays out. An absent manager hashes like an empty one.
    static void HashCurrent(StateHasher& h);
    void Hash(StateHasher& h) const;

  private:
    void ClearAll(WarRoleOwn localCamp);
    void CheckAllRoleSight(const std::vector<int32_t>& pRoleList);
    void CheckAllRoleSight(int observerCamp, std::vector<RoleSightData>& selfList,
                           std::vector<RoleSightData>& targetList, WarRoleOwn localCamp);
    void SetNoSelfTeamList();
    void MiniMapChange(WarRoleOwn localCamp);
    void MiniMapChange(int32_t roleIndex, bool addb);
    static bool IsRoleValid(const WarRole* role);
    void RoleChange(int own, RoleSightData& target);

    std::array<std::array<std::vector<int32_t>, kCamps>, kCamps> teamsSightList;
    std::array<std::vector<int32_t>, kCamps> otherTeamList;
    std::vector<int32_t> lastOtherTeamList;
    std::vector<int32_t> deathList;
    // The snapshot of each camp's roles; filled and used within one pass.
    std::array<std::vector<RoleSightData>, kCamps> ownSightList;
    // The minimap switch's list of indices already handled (kept to spare an allocation a pass).
    std::vector<int32_t> scratch_;
};

}  // namespace naval
