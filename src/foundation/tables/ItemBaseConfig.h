#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"
#include "math/FInt.h"

namespace naval {

// Item kinds; the "AllItem" column `TB_Type` names one.
enum class ItemType_Enum : int { Weapon = 0, Equip = 1, Sail = 2, Ship = 3, Prop = 4 };

// Row of "AllItem": an item of the in-battle store (ships included).
class ItemBaseConfig : public TableRow<ItemBaseConfig, int> {
  public:
    static constexpr std::string_view kTable = "AllItem";

    int TB_ID = 0;
    std::string TB_ModleID;
    std::string TB_Name;
    std::string TB_Desc;
    std::string TB_Icon;
    FInt TB_Price;
    std::string TB_Type;
    int TB_Level = 0;
    int TB_OnlyOneType = 0;
    int TB_ShopInventory = 0;
    int TB_AttribsIDForUnit = 0;
    int TB_AttribsID = 0;
    std::string TB_SkillIDs;
    std::string TB_FinishedEquip;
    std::string TB_PartEquip;
    int TB_RoleID = 0;
    int TB_ParabolaHeight = 0;
    std::string TB_MingZhongID;
    int TB_BulletCount = 0;
    int TB_Music_Effect_FS_Id = 0;
    int TB_Music_Effect_MZ_Id = 0;

    int RowKey() const { return TB_ID; }
    static const TableColumns<ItemBaseConfig>& Columns();

    // `TB_Type` as a member; false (reported) when it names none.
    bool ItemType(ItemType_Enum& out) const;
    // `TB_SkillIDs`, `TB_FinishedEquip` and `TB_PartEquip` as text lists
    // (empty or "null" for none).
    std::vector<int> SkillIds() const;
    std::vector<int> FinishedEquipIds() const;
    std::vector<int> PartEquipIds() const;

    // The three lists as read once at load (empty for a row never loaded by the manager).
    void Derive();
    const std::vector<int>& SkillList() const { return skills_; }
    const std::vector<int>& FinishedEquipList() const { return finishedEquip_; }
    const std::vector<int>& PartEquipList() const { return partEquip_; }

  private:
    std::vector<int> skills_;
    std::vector<int> finishedEquip_;
    std::vector<int> partEquip_;
};

class ItemBaseConfigManager : public TableManager<ItemBaseConfig, ItemBaseConfigManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
