#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/space/CreatTeam.h"
#include "math/Vector2d.h"

namespace naval {

class ISoldierFactory;

// All lane spawners of the battle.
class RoleMarch {
  public:
    static RoleMarch& GetInstance();
    static void Clear();

    // Builds the spawners of the current war level; soldiers are made through factory.
    void Init(ISoldierFactory* factory);
    void Logic();
    void Release();
    void SpecialTrigger(int TeamIndex, int type, bool bAdd);
    // A port fell at rolePoint (its body's position on the plane): the lane opposite the nearest
    // lane head starts its special team.
    void SpecialTrigger(const Vector2d& rolePoint, bool bAdd);
    // The lane spawners' state folded into h (the map-state hash of tests and tools).
    uint64_t StateHash(uint64_t h) const {
        for (const auto& s : m_CreatTeamList) h = s->Hash(h);
        return h;
    }
    const std::vector<std::unique_ptr<CreatTeam>>& Spawners() const { return m_CreatTeamList; }

  private:
    std::vector<std::unique_ptr<CreatTeam>> m_CreatTeamList;
};

}  // namespace naval
