#pragma once

// A tower point: after its need time it spawns a tower (through its spawn
// function) for its owner; whoever kills the tower takes the point, and the
// tower is made again for the new owner at half health.

#include <cstdint>

#include "battle/objects/capture/OccupyPointBase.h"
#include "battle/space/CallbackList.h"
#include "foundation/OccupyMessage.h"

namespace naval {

class IUnitRole;

class OccupyPoint_Tower final : public OccupyPointBase {
  public:
    OccupyPointType Kind() const override { return OccupyPointType::Tower; }

    void Init(const OccupyPointTableItem& row) override;
    void Logic() override;
    void Release() override;
    void Hash(StateHasher& h) const override;

    void CreateRole();
    void CheckDieRole(IUnitRole* dead, IUnitRole* killer);
    // The tower's buffs out of battle and in battle.
    void AddBuff();
    void RemoveBuff();
    // The first role of the point's spawn functions; -1 without one.
    int32_t GettTower() const;

    // Registry index of the current tower; -1 without one.
    int32_t tTower = -1;
    int32_t currTime = 0;
    int32_t fTime = 0;
    bool bCreate = false;

  private:
    void UnbindTower();
    // The tower whose events carry our handlers, and their ids.
    int32_t boundTower_ = -1;
    CallbackList<>::Id outBattleId_ = 0;
    CallbackList<>::Id enterBattleId_ = 0;
    OccupyPoint::ListenerLife life_;
};

}  // namespace naval
