#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <optional>

namespace naval {

// Row of "NoviceGuide": one step of the tutorial.
class NoviceGuideItem : public TableRow<NoviceGuideItem, int> {
  public:
    static constexpr std::string_view kTable = "NoviceGuide";

    int Guide_Index = 0;
    int Guide_levelID = 0;
    std::string Guide_System;
    std::string Guide_Des;
    int Guide_Events = 0;
    bool Guide_WaitEventsOver = false;
    std::string Guide_Control;
    std::string Guide_ParamDes;
    std::string Guide_Param_1;
    std::string Guide_Param_2;
    std::string Guide_Param_3;
    std::string Guide_Param_4;
    std::string Guide_Param_5;
    std::string Guide_Param_6;
    std::string Guide_Param_other;

    int RowKey() const { return Guide_Index; }
    static const TableColumns<NoviceGuideItem>& Columns();

    // `Guide_Param_1` to `Guide_Param_6` for n 1 to 6, `Guide_Param_other`
    // for 7, else empty.
    const std::string& GetParam(int n) const;
    // Parameter `index` converted to T (int, float, double, FInt, std::string
    // or bool).
    // An empty parameter gives -1 as a number, true as a flag and the empty
    // text as text; a non-empty number that does not convert gives nothing.
    template <class T>
    std::optional<T> GetParam(int index) const;
};

class NoviceGuideTable : public TableManager<NoviceGuideItem, NoviceGuideTable> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
