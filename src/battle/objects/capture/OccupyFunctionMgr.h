#pragma once

// The functions of every capture point: per point (in the order the points
// first got functions) a list of factories, each holding one function or none
// (a type without a class, a row the kind cannot use). Factories are only
// appended until Release empties every list.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/objects/capture/OccupyFunctionBase.h"

namespace naval {

class OccupyPointBase;
class StateHasher;

class OccupyFunctionFactory {
  public:
    // Makes the kind named after `type` for the point and the row of `functionId`.
    void CreatOccupyFunction(int32_t type, OccupyPointBase* point, int32_t functionId);
    // Releases the function and makes it again for its point; false without a function.
    bool AgainCreatFunction();
    void Logic();
    void Release();

    std::unique_ptr<OccupyFunctionBase> pOccupyFunction;
    OccupyPointBase* pOccupyPoint = nullptr;
};

class OccupyFunctionMgr {
  public:
    using FactoryList = std::vector<std::unique_ptr<OccupyFunctionFactory>>;

    // Makes or remakes the point's functions, in the order of its function ids.
    void CreateOccupyFunction(OccupyPointBase* point);
    void Logic();
    void Release();
    // The point's factories; none before its first functions.
    const FactoryList* GetFuncList(int32_t pointIndex) const;
    void Hash(StateHasher& h) const;

    // The current battle's function manager (its capture points' manager holds it); none
    // outside a battle.
    static OccupyFunctionMgr* GetInstance();

  private:
    FactoryList* Find(int32_t pointIndex);
    std::vector<std::pair<int32_t, FactoryList>> OccupyFunctionDic;
};

}  // namespace naval
