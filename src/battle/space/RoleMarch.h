#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/space/CreatTeam.h"
#include "platform/engine/Vector3.h"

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
    // A port fell at rolePos (the engine position): the lane opposite starts its special team.
    void SpecialTrigger(const Vector3& rolePos, bool bAdd);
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
