/*
 * Maps the capture-point function table's columns to row members and reads its five parameter
 * cells by number. The typed GetParam builds on the untyped one, which turns a number outside 1 to
 * 5 into an empty text, and so an unknown number and an empty cell both end as an empty optional.
 */
#include "foundation/tables/OccupyFunctionTableItem.h"

#include "foundation/tables/TableParam.h"

namespace naval {

const TableColumns<OccupyFunctionTableItem>& OccupyFunctionTableItem::Columns() {
    static const TableColumns<OccupyFunctionTableItem> columns = {
        {"Function_Index", &OccupyFunctionTableItem::Function_Index},
        {"Function_Type", &OccupyFunctionTableItem::Function_Type},
        {"Function_Des", &OccupyFunctionTableItem::Function_Des},
        {"Function_ParameterDes", &OccupyFunctionTableItem::Function_ParameterDes},
        {"Function_Parameter1", &OccupyFunctionTableItem::Function_Parameter1},
        {"Function_Parameter2", &OccupyFunctionTableItem::Function_Parameter2},
        {"Function_Parameter3", &OccupyFunctionTableItem::Function_Parameter3},
        {"Function_Parameter4", &OccupyFunctionTableItem::Function_Parameter4},
        {"Function_Parameter5", &OccupyFunctionTableItem::Function_Parameter5},
    };
    return columns;
}

const std::string& OccupyFunctionTableItem::GetParam(int n) const {
    // Lives as long as the program, since callers receive a reference to it.
    static const std::string kEmpty;
    switch (n) {
        case 1:
            return Function_Parameter1;
        case 2:
            return Function_Parameter2;
        case 3:
            return Function_Parameter3;
        case 4:
            return Function_Parameter4;
        case 5:
            return Function_Parameter5;
        default:
            return kEmpty;
    }
}

template <class T>
std::optional<T> OccupyFunctionTableItem::GetParam(int index) const {
    const std::string& text = GetParam(index);
    // Tested before the conversion for every T, so text and flags also give nothing when empty.
    // Callers pick their own default, for instance with value_or(-1).
    if (text.empty()) return std::nullopt;
    return TableParam::Convert<T>(text);
}

// These lines make the template linkable from other source files, because its body stands only
// here. A further T needs a further line.
template std::optional<int> OccupyFunctionTableItem::GetParam<int>(int) const;
template std::optional<float> OccupyFunctionTableItem::GetParam<float>(int) const;
template std::optional<double> OccupyFunctionTableItem::GetParam<double>(int) const;
template std::optional<FInt> OccupyFunctionTableItem::GetParam<FInt>(int) const;
template std::optional<std::string> OccupyFunctionTableItem::GetParam<std::string>(int) const;
template std::optional<bool> OccupyFunctionTableItem::GetParam<bool>(int) const;

}  // namespace naval
