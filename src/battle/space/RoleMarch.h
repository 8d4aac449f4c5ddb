#pragma once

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
    const std::vector<std::unique_ptr<CreatTeam>>& Spawners() const { return m_CreatTeamList; }

  private:
    std::vector<std::unique_ptr<CreatTeam>> m_CreatTeamList;
};

}  // namespace naval
