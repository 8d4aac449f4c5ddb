#pragma once

// One function of a capture point: a row of "OccupyFunction" serving the
// point's owner (a buff aura, spawned roles, a vision eye, a gold income, a
// ship-change permission). Made when the point is first taken (or makes its
// first tower), released and made again in place at every later capture.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "foundation/tables/OccupyFunctionTableItem.h"

namespace naval {

class OccupyPointBase;
class StateHasher;

class OccupyFunctionBase {
  public:
    virtual ~OccupyFunctionBase() = default;

    virtual void Init(OccupyPointBase* point, int32_t functionId);
    // False without a point, with a negative id, without a row or with a row the kind cannot use.
    virtual bool CreatFunction();
    virtual void Logic() {}
    virtual void FunctionOver() {}
    virtual void Release();
    virtual void Hash(StateHasher& h) const;

    // The kind of the class named `name` (an `OccupyPointID` member's name); none for a name
    // without a class.
    static std::unique_ptr<OccupyFunctionBase> MakeByName(std::string_view name);

    OccupyPointBase* pOccupyPoint = nullptr;
    const OccupyFunctionTableItem* pTableItem = nullptr;
    int32_t Function_Index = -1;
    int32_t E_Function_Type = 0;

  protected:
    // Parameter n of the row as T; an empty or unreadable cell is logged, naming the row.
    template <class T>
    std::optional<T> Param(int n) const;
};

}  // namespace naval
