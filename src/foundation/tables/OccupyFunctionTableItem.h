#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <optional>

namespace naval {

// Capture-point function kinds; each member's name is also its class name.
enum class OccupyPointID : int {
    OccupyFunction_Buff = 100,
    OccupyFunction_CreatRole = 101,
    OccupyFunction_Eyes = 102,
    OccupyFunctionAddMoney = 103,
    OccupyFunction_ChangeShip = 104,
    OccupyPointID_105 = 105,
    OccupyPointID_106 = 106,
    OccupyPointID_107 = 107,
    OccupyPointID_108 = 108,
    OccupyPointID_109 = 109,
    OccupyPointID_110 = 110,
    OccupyPointID_111 = 111,
    OccupyPointID_112 = 112,
    OccupyPointID_113 = 113,
    OccupyPointID_114 = 114,
    OccupyPointID_115 = 115,
    OccupyPointID_116 = 116,
    OccupyPointID_117 = 117,
};

// Row of "OccupyFunction": what a capture point does for its owner.
class OccupyFunctionTableItem : public TableRow<OccupyFunctionTableItem, int> {
  public:
    static constexpr std::string_view kTable = "OccupyFunction";

    int Function_Index = 0;
    int Function_Type = 0;
    std::string Function_Des;
    std::string Function_ParameterDes;
    std::string Function_Parameter1;
    std::string Function_Parameter2;
    std::string Function_Parameter3;
    std::string Function_Parameter4;
    std::string Function_Parameter5;

    int RowKey() const { return Function_Index; }
    static const TableColumns<OccupyFunctionTableItem>& Columns();

    // `Function_Parameter1` to `Function_Parameter5` for n 1 to 5, else empty.
    const std::string& GetParam(int n) const;
    // Parameter `index` converted to T (int, float, double, FInt, std::string
    // or bool).
    // Nothing for an empty parameter or a number that does not convert.
    template <class T>
    std::optional<T> GetParam(int index) const;
};

class OccupyFunctionTableMgr : public TableManager<OccupyFunctionTableItem, OccupyFunctionTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
