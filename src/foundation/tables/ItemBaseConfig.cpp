/*
 * Interprets the text cells of an item row. ItemType() matches the type name against a fixed list,
 * and the three id readers parse their cells on each call. Derive() runs those readers once and
 * keeps the results, which the list accessors of the class hand out by reference.
 */
#include "foundation/tables/ItemBaseConfig.h"

#include "foundation/tables/CellSyntax.h"
#include "platform/engine/Debug.h"

namespace naval {

const TableColumns<ItemBaseConfig>& ItemBaseConfig::Columns() {
    static const TableColumns<ItemBaseConfig> columns = {
        {"TB_ID", &ItemBaseConfig::TB_ID},
        {"TB_ModleID", &ItemBaseConfig::TB_ModleID},
        {"TB_Name", &ItemBaseConfig::TB_Name},
        {"TB_Desc", &ItemBaseConfig::TB_Desc},
        {"TB_Icon", &ItemBaseConfig::TB_Icon},
        {"TB_Price", &ItemBaseConfig::TB_Price},
        {"TB_Type", &ItemBaseConfig::TB_Type},
        {"TB_Level", &ItemBaseConfig::TB_Level},
        {"TB_OnlyOneType", &ItemBaseConfig::TB_OnlyOneType},
        {"TB_ShopInventory", &ItemBaseConfig::TB_ShopInventory},
        {"TB_AttribsIDForUnit", &ItemBaseConfig::TB_AttribsIDForUnit},
        {"TB_AttribsID", &ItemBaseConfig::TB_AttribsID},
        {"TB_SkillIDs", &ItemBaseConfig::TB_SkillIDs},
        {"TB_FinishedEquip", &ItemBaseConfig::TB_FinishedEquip},
        {"TB_PartEquip", &ItemBaseConfig::TB_PartEquip},
        {"TB_RoleID", &ItemBaseConfig::TB_RoleID},
        {"TB_ParabolaHeight", &ItemBaseConfig::TB_ParabolaHeight},
        {"TB_MingZhongID", &ItemBaseConfig::TB_MingZhongID},
        {"TB_BulletCount", &ItemBaseConfig::TB_BulletCount},
        {"TB_Music_Effect_FS_Id", &ItemBaseConfig::TB_Music_Effect_FS_Id},
        {"TB_Music_Effect_MZ_Id", &ItemBaseConfig::TB_Music_Effect_MZ_Id},
    };
    return columns;
}

// On failure `out` keeps whatever the caller put there, so the result has to be checked before
// `out` is used.
bool ItemBaseConfig::ItemType(ItemType_Enum& out) const {
    static constexpr std::pair<std::string_view, ItemType_Enum> kNames[] = {
        {"Weapon", ItemType_Enum::Weapon}, {"Equip", ItemType_Enum::Equip}, {"Sail", ItemType_Enum::Sail},
        {"Ship", ItemType_Enum::Ship},     {"Prop", ItemType_Enum::Prop},
    };
    for (const auto& [name, value] : kNames) {
        // An exact comparison: "Weapon" matches, while "weapon" or "Weapon " with a trailing space
        // goes on to the error below.
        if (TB_Type == name) {
            out = value;
            return true;
        }
    }
    Debug::LogError(CellPlace(kTable, *this, "TB_Type").Describe() + ": \"" + TB_Type +
                    "\" names no item kind");
    return false;
}

// Builds a new vector from the text each time; SkillList() returns the stored one instead.
std::vector<int> ItemBaseConfig::SkillIds() const {
    return CellSyntax::IntArray(TB_SkillIDs, CellPlace(kTable, *this, "TB_SkillIDs"));
}
std::vector<int> ItemBaseConfig::FinishedEquipIds() const {
    return CellSyntax::IntArray(TB_FinishedEquip, CellPlace(kTable, *this, "TB_FinishedEquip"));
}
std::vector<int> ItemBaseConfig::PartEquipIds() const {
    return CellSyntax::IntArray(TB_PartEquip, CellPlace(kTable, *this, "TB_PartEquip"));
}

// Replaces the stored lists rather than adding to them, so a second call is harmless. It is also
// what brings them up to date after a text cell changes, and it invalidates iterators and element
// references taken from the old lists.
void ItemBaseConfig::Derive() {
    skills_ = SkillIds();
    finishedEquip_ = FinishedEquipIds();
    partEquip_ = PartEquipIds();
}

}  // namespace naval
