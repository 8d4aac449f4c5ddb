// The role's economy parts: the purse, level and experience, the bag with its
// start items, and the purchase advice of heroes; their handlers on the role.

#include <charconv>
#include <string_view>

#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/MyExpClass.h"
#include "battle/economy/RecommendLogic.h"
#include "battle/roles/WarRole.h"
#include "foundation/Constant.h"
#include "foundation/DataUtil.h"
#include "foundation/tables/GlobalConfigTableItem.h"
#include "foundation/tables/ItemBaseConfig.h"
#include "foundation/tables/RecommendedSchemeTableItme.h"
#include "foundation/tables/UnitBase.h"

namespace naval {

namespace {

// Trims blanks and accepts the text only if all the rest is a number: " 5001\r" gives 5001, while
// "50x" and an empty text give false. On false, out may still have been written, so use it only
// after true.
bool ParseInt(std::string_view text, int& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The parts list of the first weapon of the hero's first build whose first part has a row.
std::vector<int> StartWeaponParts(int32_t roleId) {
    for (const RecommendedSchemeTableItme& row : RecommendedSchemeTableMgr::Instance().GetAllItem()) {
        // The first row for this hero and war level decides; if it holds no usable weapon the
        // result is empty and later rows are not tried.
        if (row.RS_RoleID != roleId || row.RS_LevelID != Constant::WarlevelId) continue;
        const ItemBaseConfigManager& items = ItemBaseConfigManager::Instance();
        for (int id : row.ComposeIds()) {
            const ItemBaseConfig* weapon = items.GetItem(id);
            if (weapon == nullptr || weapon->TB_Type != "Weapon") continue;
            const std::vector<int> parts = weapon->PartEquipIds();
            if (parts.empty()) continue;
            const ItemBaseConfig* first = items.GetItem(parts.front());
            if (first == nullptr) continue;
            // One level further down than the weapon's own parts: these are the parts of its first
            // part.
            return first->PartEquipIds();
        }
        return {};
    }
    return {};
}

}  // namespace

// Every role gets experience, but only heroes get a purse, so MyCurrency must be checked for null
// elsewhere. It is cleared before the early return so that a role set up again as another type
// keeps no old purse.
void WarRole::InitEconomy() {
    MyExp = std::make_unique<MyExpClass>(this);
    MyExp->TellOwner(this, [](WarRole& role) { role.UpLevelDelegate(); });
    MyCurrency.reset();
    if (m_type != WarRoleType::Hero) return;
    MyCurrency = std::make_unique<MyCurrencyClass>();
    MyCurrency->Init(this);
    const GlobalEnum start =
        Constant::WarlevelId == 2 ? GlobalEnum::NoviceGuide_NormalCoinSystem : GlobalEnum::NormalCoinSystem;
    const GlobalConfigTableItem* row = GlobalConfigTableManager::Instance().GetGlobalConfigItem(start);
    // A missing table row leaves the hero with 0 coins.
    MyCurrency->AddCoin(row != nullptr ? row->ConfigValue.ToInt() : 0);
}

void WarRole::InitItemManager() {
    if (!ItemManager) ItemManager = std::make_unique<ItemManagerForWarRole>();
    ItemManager->Init(this);
    // Set before the items are added, so that changes reported while the bag is filled already
    // reach the role.
    ItemManager->TellOwner(this, [](WarRole& role) { role.ChangeItemDelegate(); });
    if (const UnitBase* row = UnitBaseManager::Instance().GetItem(m_nRoleId); row != nullptr) {
        // The cell's parts as DataUtil::SetArray splits them, read in place: no copies per spawn.
        const std::string_view cell = row->DefaultItems;
        if (!cell.empty() && cell != "null") {
            std::size_t start = 0;
            // Pieces that are no number are skipped without ending the loop: "5001||5002" adds
            // both items.
            for (;;) {
                const std::size_t bar = cell.find('|', start);
                int id = 0;
                if (ParseInt(cell.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start),
                             id))
                    ItemManager->AddItem(id);
                if (bar == std::string_view::npos) break;
                start = bar + 1;
            }
        }
    }
    // Cleared before the early return, so a unit that is no hero never keeps advice from an
    // earlier setup.
    recommendLogic.reset();
    if (!m_pUnit || m_pUnit->MainType() != UnitMainType::Hero) return;
    const std::vector<int> start = StartWeaponParts(m_nRoleId);
    if (!start.empty()) {
        // War level 2 hands out the whole parts list; the other levels give only its first entry.
        if (Constant::WarlevelId == 2) {
            for (int id : start) ItemManager->AddItem(id);
        } else {
            ItemManager->AddItem(start.front());
        }
    }
    recommendLogic = std::make_unique<RecommendLogic>();
    recommendLogic->SetSchemeID(this, m_nRoleId, 1);
}

void WarRole::ChangeItemDelegate() {
    // A dead unit's attributes are left alone, but its item skills still follow the bag.
    if (attrib_ && !(m_pUnit && m_pUnit->Dead())) attrib_->Refresh(AttribRefreshType::Item);
    ShowWeaponTip();
    if (skill_ && ItemManager) skill_->SetItemSkill(&ItemManager->ItemIds());
}

void WarRole::UpLevelDelegate() {
    // The attributes are refreshed for the new level before the unit is told of it.
    if (attrib_) attrib_->Refresh(AttribRefreshType::Level);
    if (m_pUnit && MyExp) m_pUnit->UpLevel(MyExp->Level);
}

// The bag and the advice are released before they are destroyed. The null checks allow a second
// call, and afterwards the accessors below return their defaults: level 1, range 0 and no item
// ids.
void WarRole::ReleaseEconomy() {
    if (ItemManager) {
        ItemManager->Release();
        ItemManager.reset();
    }
    MyCurrency.reset();
    MyExp.reset();
    if (recommendLogic) recommendLogic->Release();
    recommendLogic.reset();
}

void WarRole::ResetEquip() {
    if (ItemManager) ItemManager->ResetEquip();
}

void WarRole::ChangeModleID(std::string_view bullet, std::string_view hit) {
    if (ItemManager) ItemManager->ChangeModleID(std::string(bullet), std::string(hit));
}

void WarRole::ResetModleID() {
    if (ItemManager) ItemManager->ResetModleID();
}

void WarRole::AddCoin(int32_t value) {
    if (MyCurrency) MyCurrency->AddCoin(value);
}

int32_t WarRole::Level() const {
    return MyExp ? MyExp->Level : 1;
}

// The level counts only while the role has experience; without it, a difference in hasExp or the
// index decides.
bool WarRole::IndexOrLevelDiffers(int32_t index, bool hasExp, int32_t level) const {
    return m_nRoleIndex != index || (MyExp != nullptr) != hasExp || (MyExp && MyExp->Level != level);
}

FInt WarRole::MaxAttackRange() const {
    return ItemManager ? ItemManager->MaxAttackRange : FInt::Zero;
}

void WarRole::VisitItemUnitBonuses(const std::function<void(const AttributeInfo&)>& visit) const {
    if (ItemManager) ItemManager->VisitUnitBonuses(visit);
}

// The pointer refers to the manager's own list, so it must not be used after ReleaseEconomy.
const std::vector<int32_t>* WarRole::ItemIds() const {
    return ItemManager ? &ItemManager->ItemIds() : nullptr;
}

}  // namespace naval
