#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    GlobalConfigTableManager() { IndexMembers(); }
    explicit GlobalConfigTableManager(std::optional<std::vector<GlobalConfigTableItem>> rows)
        : TableManager(std::move(rows)) {
        IndexMembers();
    }

    // The row keyed by the member's description (its name: no member carries
    // a description), or null. The members' rows are looked up once, as the
    // table is made (its rows never change after): a role's spawn reads some.
    const GlobalConfigTableItem* GetGlobalConfigItem(GlobalEnum key) const {
        const auto member = static_cast<std::size_t>(key);
        if (member < memberRows_.size()) {
            const int32_t at = memberRows_[member];
            return at < 0 ? nullptr : &mItemArray[static_cast<std::size_t>(at)];
        }
        return GetItem(GetEnumDescription(key));
    }
    // The member's name, exactly as spelled; empty for a value that names no member.
    static std::string_view GetEnumDescription(GlobalEnum value);

  private:
    void IndexMembers();
    // By member value: the index of its row in the table, -1 for none.
    std::array<int32_t, std::size(kAllGlobalEnums)> memberRows_{};
};

}  // namespace naval
