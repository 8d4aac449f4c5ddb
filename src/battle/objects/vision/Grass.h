#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "foundation/tables/WarRoleOwn.h"

namespace naval {

class StateHasher;
class WarRole;

// One grass patch of the map grid: the roles of each camp standing in it, by
// role index. Entering grass changes nothing in the unit; the patch only keeps
// the books. The eye lists are kept for the vision eyes, which do not plant
// into grass.
class Grass {
  public:
    // Each camp's list takes room for kRolesRoom when the patch is made, so that a role walking
    // in does not reach the heap; an empty list hashes like none.
    static constexpr std::size_t kRolesRoom = 16;
    explicit Grass(int32_t id);

    // Ignores a missing role, one without a unit or grass module, and a dead unit.
    void EnterGrass(WarRole* role);
    void ExitGrass(WarRole* role);
    // A unit that died inside (its grass module never holds a patch, so nothing calls it).
    void DeadInGrass(WarRole* role);
    void PlantEye(int32_t eyeIndex, WarRoleOwn own);
    void SeeEnemy(int32_t eyeIndex);
    void Release();

    // The role indices of that camp in the patch (empty when none entered).
    const std::vector<int32_t>& RolesOf(WarRoleOwn own) const;
    void Hash(StateHasher& h) const;

    int32_t m_Id;
    std::map<WarRoleOwn, std::vector<int32_t>> roleList;
    std::map<WarRoleOwn, std::vector<int32_t>> eyeList;
    std::vector<int32_t> m_EyesList;
    std::vector<int32_t> m_listSelf;
    std::vector<int32_t> m_listEnemy;
    bool bLogic = false;

  private:
    void Remove(WarRole* role);
};

}  // namespace naval
