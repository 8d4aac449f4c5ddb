#pragma once

#include <cstdint>
#include <vector>

#include "foundation/tables/WarRoleOwn.h"

namespace naval {

class StateHasher;
class WarRole;

// One fountain patch of the map grid: which roles stand on its cells, in
// order of arrival. Standing here switches the role's fountain status (read by
// its skill reset); the healing is the fountain unit's own trigger.
class Fountain {
  public:
    Fountain(int32_t id, WarRoleOwn own) : m_Id(id), m_Own(own) {}

    void EnterFountain(WarRole* role);
    // The step after the entry: tells the role's AI, then records the role as an entry does.
    void InnerFountain(WarRole* role);
    void ExitFountain(WarRole* role);
    bool BInFountain(int32_t index) const;
    void Revive(int32_t index);
    void Logic() {}
    void Release() { m_EnterList.clear(); }

    void Hash(StateHasher& h) const;

    int32_t m_Id;
    std::vector<int32_t> m_EnterList;
    WarRoleOwn m_Own;
};

}  // namespace naval
