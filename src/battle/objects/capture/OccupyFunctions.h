#pragma once

// The five kinds of capture-point function. Each class bears the name of its
// `OccupyPointID` member, by which the function manager makes it.

#include <cstdint>
#include <vector>

#include "battle/objects/capture/OccupyFunctionBase.h"

namespace naval {

// Re-applies a buff every step to the owner's heroes inside the point (rule 1)
// or to every role of the owner's camp (rule 2).
class OccupyFunction_Buff final : public OccupyFunctionBase {
  public:
    bool CreatFunction() override;
    void Logic() override;
    void Release() override;
    void Hash(StateHasher& h) const override;

    int32_t type = -1;
    int32_t buffID = -1;
};

// Spawns roles at the point (a tower point's tower is one), for the owner's or the other camp.
class OccupyFunction_CreatRole final : public OccupyFunctionBase {
  public:
    bool CreatFunction() override;
    void Release() override;
    void Hash(StateHasher& h) const override;

    void Spawn(int32_t campRule, int32_t count, int32_t roleId, int32_t formationId);

    // Registry indices of the spawned roles, in spawn order.
    std::vector<int32_t> roleList;
};

// A permanent vision eye of the owner at the point.
class OccupyFunction_Eyes final : public OccupyFunctionBase {
  public:
    bool CreatFunction() override;
    void Release() override;
    void Hash(StateHasher& h) const override;

    int32_t EyesIndex = -1;
};

// Gold per second to the owner's living heroes, paid with their next salary.
class OccupyFunctionAddMoney final : public OccupyFunctionBase {
  public:
    bool CreatFunction() override;
    void Logic() override;
    void Release() override;
    void Hash(StateHasher& h) const override;

    int32_t addCout = -1;
    bool bStartUp = false;
    int32_t currTime = 0;
    int32_t fTime = 0;
};

// Heroes of the owner standing in the point may change ship.
class OccupyFunction_ChangeShip final : public OccupyFunctionBase {
  public:
    bool CreatFunction() override;
    void Release() override;
    void Hash(StateHasher& h) const override;

    bool bCanChange = false;
};

}  // namespace naval
