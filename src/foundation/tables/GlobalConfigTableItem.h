#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"
#include "math/FInt.h"

#include <optional>

namespace naval {

// Named game constants: each member names one "Global" row.
enum class GlobalEnum : int {
    NormalCoinSystem = 0,
    LateSalaryTime = 1,
    NormalSalarySystem = 2,
    BagCount = 3,
    SellDiscount = 4,
    IntervalForMonsterRunAway = 5,
    ReplyPercentForMonsterRunAway = 6,
    BaseReviveCD = 7,
    IsIssue = 8,
    NoviceGuide_NormalCoinSystem = 9,
    NoviceGuide_LateSalaryTime = 10,
    NoviceGuide_NormalSalarySystem = 11,
    OccupyPointAutoUpLevelTime = 12,
    TowerAutoUpLevelTime = 13,
    systemAddOccupySamplingCoinTime = 14,
    CameraAngle = 15,
    CameraDistance = 16,
};

// Every member, in value order.
inline constexpr GlobalEnum kAllGlobalEnums[] = {
    GlobalEnum::NormalCoinSystem,
    GlobalEnum::LateSalaryTime,
    GlobalEnum::NormalSalarySystem,
    GlobalEnum::BagCount,
    GlobalEnum::SellDiscount,
    GlobalEnum::IntervalForMonsterRunAway,
    GlobalEnum::ReplyPercentForMonsterRunAway,
    GlobalEnum::BaseReviveCD,
    GlobalEnum::IsIssue,
    GlobalEnum::NoviceGuide_NormalCoinSystem,
    GlobalEnum::NoviceGuide_LateSalaryTime,
    GlobalEnum::NoviceGuide_NormalSalarySystem,
    GlobalEnum::OccupyPointAutoUpLevelTime,
    GlobalEnum::TowerAutoUpLevelTime,
    GlobalEnum::systemAddOccupySamplingCoinTime,
    GlobalEnum::CameraAngle,
    GlobalEnum::CameraDistance,
};

// Row of "Global": one named game constant.
class GlobalConfigTableItem : public TableRow<GlobalConfigTableItem, std::string> {
  public:
    static constexpr std::string_view kTable = "Global";

    std::string ConfigKey;
    FInt ConfigValue;
    std::string Descript;

    const std::string& RowKey() const { return ConfigKey; }
    static const TableColumns<GlobalConfigTableItem>& Columns();
};

class GlobalConfigTableManager : public TableManager<GlobalConfigTableItem, GlobalConfigTableManager> {
  public:
    using TableManager::TableManager;

    // The row keyed by the member's description (its name: no member carries
    // a description), or null.
    const GlobalConfigTableItem* GetGlobalConfigItem(GlobalEnum key) const {
        return GetItem(GetEnumDescription(key));
    }
    // The member's name, exactly as spelled; empty for a value that names no member.
    static std::string_view GetEnumDescription(GlobalEnum value);
};

}  // namespace naval
