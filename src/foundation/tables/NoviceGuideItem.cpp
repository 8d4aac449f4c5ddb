/*
 * Maps the tutorial table's columns to row members and gives numbered access to the seven
 * parameter cells. The typed GetParam first fetches the text through the untyped one, then settles
 * the empty case by type before it hands the text to TableParam::Convert. Numbers therefore have a
 * default for an empty cell, while a malformed cell stays distinguishable as an empty optional.
 */
#include "foundation/tables/NoviceGuideItem.h"

#include "foundation/tables/TableParam.h"

namespace naval {

const TableColumns<NoviceGuideItem>& NoviceGuideItem::Columns() {
    static const TableColumns<NoviceGuideItem> columns = {
        {"Guide_Index", &NoviceGuideItem::Guide_Index},
        {"Guide_levelID", &NoviceGuideItem::Guide_levelID},
        {"Guide_System", &NoviceGuideItem::Guide_System},
        {"Guide_Des", &NoviceGuideItem::Guide_Des},
        {"Guide_Events", &NoviceGuideItem::Guide_Events},
        {"Guide_WaitEventsOver", &NoviceGuideItem::Guide_WaitEventsOver},
        {"Guide_Control", &NoviceGuideItem::Guide_Control},
        {"Guide_ParamDes", &NoviceGuideItem::Guide_ParamDes},
        {"Guide_Param_1", &NoviceGuideItem::Guide_Param_1},
        {"Guide_Param_2", &NoviceGuideItem::Guide_Param_2},
        {"Guide_Param_3", &NoviceGuideItem::Guide_Param_3},
        {"Guide_Param_4", &NoviceGuideItem::Guide_Param_4},
        {"Guide_Param_5", &NoviceGuideItem::Guide_Param_5},
        {"Guide_Param_6", &NoviceGuideItem::Guide_Param_6},
        {"Guide_Param_other", &NoviceGuideItem::Guide_Param_other},
    };
    return columns;
}

const std::string& NoviceGuideItem::GetParam(int n) const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const std::string kEmpty;
    switch (n) {
        case 1:
            return Guide_Param_1;
        case 2:
            return Guide_Param_2;
        case 3:
            return Guide_Param_3;
        case 4:
            return Guide_Param_4;
        case 5:
            return Guide_Param_5;
        case 6:
            return Guide_Param_6;
        case 7:
            return Guide_Param_other;
        default:
            return kEmpty;
    }
}

template <class T>
std::optional<T> NoviceGuideItem::GetParam(int index) const {
    const std::string& text = GetParam(index);
    // bool counts as arithmetic in C++, so it is excluded by name; otherwise an empty flag would
    // become -1 cast to bool.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (text.empty()) return static_cast<T>(-1);
    } else if constexpr (std::is_same_v<T, FInt>) {
        // FInt is a class and fails the arithmetic test, so it needs its own branch to get the
        // same -1.
        if (text.empty()) return FInt(-1);
    }
    return TableParam::Convert<T>(text);
}

// The template body is visible only in this source file, so each type that callers use needs an
// instantiation here; another type would compile at the call but fail to link.
template std::optional<int> NoviceGuideItem::GetParam<int>(int) const;
template std::optional<float> NoviceGuideItem::GetParam<float>(int) const;
template std::optional<double> NoviceGuideItem::GetParam<double>(int) const;
template std::optional<FInt> NoviceGuideItem::GetParam<FInt>(int) const;
template std::optional<std::string> NoviceGuideItem::GetParam<std::string>(int) const;
template std::optional<bool> NoviceGuideItem::GetParam<bool>(int) const;

}  // namespace naval
