/*
 * Connects the members of GlobalEnum to rows of the "Global" table. IndexMembers() turns each
 * member into its name through GetEnumDescription(), looks the name up as a row key and stores the
 * row's position, which GetGlobalConfigItem() later reads by member value without a text lookup.
 */
#include "foundation/tables/GlobalConfigTableItem.h"

namespace naval {

namespace {
constexpr bool MembersAreTheirIndices() {
    for (std::size_t i = 0; i < std::size(kAllGlobalEnums); ++i)
        if (static_cast<std::size_t>(kAllGlobalEnums[i]) != i) return false;
    return true;
}
// memberRows_ is filled by position in kAllGlobalEnums but read by member value, so a gap or a
// swap in the list would return another constant's row.
static_assert(MembersAreTheirIndices(), "GlobalEnum values run 0, 1, 2 ... in kAllGlobalEnums");
}  // namespace

void GlobalConfigTableManager::IndexMembers() {
    for (std::size_t i = 0; i < memberRows_.size(); ++i) {
        const GlobalConfigTableItem* row = GetItem(GetEnumDescription(kAllGlobalEnums[i]));
        // The subtraction needs GetItem() to point into mItemArray itself. It gives a position,
        // which stays right if the array's storage moves, as a pointer would not; -1 marks a
        // member without a row.
        memberRows_[i] = row == nullptr ? -1 : static_cast<int32_t>(row - mItemArray.data());
    }
}

const TableColumns<GlobalConfigTableItem>& GlobalConfigTableItem::Columns() {
    static const TableColumns<GlobalConfigTableItem> columns = {
        {"ConfigKey", &GlobalConfigTableItem::ConfigKey},
        {"ConfigValue", &GlobalConfigTableItem::ConfigValue},
        {"Descript", &GlobalConfigTableItem::Descript},
    };
    return columns;
}

// These texts are row keys as well as names: changing one changes which row the member finds.
std::string_view GlobalConfigTableManager::GetEnumDescription(GlobalEnum value) {
    switch (value) {
        case GlobalEnum::NormalCoinSystem:
            return "NormalCoinSystem";
        case GlobalEnum::LateSalaryTime:
            return "LateSalaryTime";
        case GlobalEnum::NormalSalarySystem:
            return "NormalSalarySystem";
        case GlobalEnum::BagCount:
            return "BagCount";
        case GlobalEnum::SellDiscount:
            return "SellDiscount";
        case GlobalEnum::IntervalForMonsterRunAway:
            return "IntervalForMonsterRunAway";
        case GlobalEnum::ReplyPercentForMonsterRunAway:
            return "ReplyPercentForMonsterRunAway";
        case GlobalEnum::BaseReviveCD:
            return "BaseReviveCD";
        case GlobalEnum::IsIssue:
            return "IsIssue";
        case GlobalEnum::NoviceGuide_NormalCoinSystem:
            return "NoviceGuide_NormalCoinSystem";
        case GlobalEnum::NoviceGuide_LateSalaryTime:
            return "NoviceGuide_LateSalaryTime";
        case GlobalEnum::NoviceGuide_NormalSalarySystem:
            return "NoviceGuide_NormalSalarySystem";
        case GlobalEnum::OccupyPointAutoUpLevelTime:
            return "OccupyPointAutoUpLevelTime";
        case GlobalEnum::TowerAutoUpLevelTime:
            return "TowerAutoUpLevelTime";
        case GlobalEnum::systemAddOccupySamplingCoinTime:
            return "systemAddOccupySamplingCoinTime";
        case GlobalEnum::CameraAngle:
            return "CameraAngle";
        case GlobalEnum::CameraDistance:
            return "CameraDistance";
    }
    // Reached by a value cast from an integer outside the enum, such as 17.
    return {};
}

}  // namespace naval
