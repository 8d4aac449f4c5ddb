/*
 * Works out what a destroyed target is worth in coins and pays it into the purses of the roles
 * that earn it. AddCoinToTeamPlayer chooses who is paid by the target's main type,
 * CurrentTargetCoinValue gives the amount for one receiver, and Pay adds it. A hero's value goes
 * to the killer and the assists, a soldier's or wild unit's to heroes near the killer, and a
 * building's is split over the killer's team.
 */
#include "battle/economy/CurrencyManager.h"

#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/EconomyTeams.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/Constant.h"
#include "foundation/tables/UnitCurrencyConfig.h"

namespace naval {

// Points into the room's own list, so the caller must not keep it beyond the room. Null stands for
// no killer, no room or a side that is neither red nor blue.
const std::vector<TeaMemberInfo>* TeamListOf(const WarRole* killer) {
    const IRoomInformation* room = LockStepTools::roomInformation();
    if (killer == nullptr || room == nullptr) return nullptr;
    switch (killer->m_Own) {
        case WarRoleOwn::RedTeam:
            return &room->TeamMemberInfoList1();
        case WarRoleOwn::BlueTeam:
            return &room->TeamMemberInfoList2();
        default:
            return nullptr;
    }
}

namespace {

UnitMainType MainTypeOf(const WarRole* role) {
    const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
    return unit != nullptr ? unit->MainType() : UnitMainType::None;
}

// A missing role or purse is passed over, so callers can hand in lookups and list entries
// unchecked.
void Pay(WarRole* role, int32_t value) {
    if (role != nullptr && role->MyCurrency) role->MyCurrency->AddCoin(value);
}

}  // namespace

int32_t CurrencyManager::CurrentTargetCoinValue(const WarRole* target, bool iskiller, bool assist,
                                                const WarRole* killer) {
    if (Constant::WarlevelId == 2 || target == nullptr || target->GetUnit() == nullptr) return 0;
    const Unit* unit = target->GetUnit();
    const UnitCurrencyConfig* row =
        UnitCurrencyConfigManager::Instance().GetItem(static_cast<int>(unit->MainType()), unit->Quality());
    // A type and quality without a table row are worth 0.
    const int32_t value = row != nullptr ? row->TB_CurrencyValue : 0;
    switch (unit->MainType()) {
        case UnitMainType::Hero:
            // The killer flag wins over the assist flag. Halving drops the fraction: a value of 75
            // gives an assist 37.
            return iskiller ? value : (assist ? value / 2 : 0);
        case UnitMainType::None:
        case UnitMainType::Soldier:
        case UnitMainType::Wild:
            return value;
        case UnitMainType::Architecture: {
            const std::vector<TeaMemberInfo>* team = nullptr;
            if (killer != nullptr) {
                team = TeamListOf(killer);
            } else if (const IRoomInformation* room = LockStepTools::roomInformation()) {
                team = &room->TeamMemberInfoList1();
            }
            const auto members = team != nullptr ? static_cast<int32_t>(team->size()) : 0;
            // One member's share, rounded down: 500 over three members is 166 each, and the
            // remaining 2 go to nobody. The test also keeps an empty team from dividing by zero.
            return members > 0 ? value / members : 0;
        }
    }
    return 0;
}

int32_t CurrencyManager::AddCoinToTeamPlayer(WarRole* killer, const std::vector<WarRole*>* assistList,
                                             WarRole* target) {
    switch (MainTypeOf(target)) {
        case UnitMainType::Hero: {
            const int32_t value = CurrentTargetCoinValue(target, true, false);
            // Only a hero is paid as killer, but the assists below get their half whoever struck
            // the last blow, and the full value is returned either way.
            if (killer != nullptr && MainTypeOf(killer) == UnitMainType::Hero) {
                Pay(killer, value);
                UnitServices::Current().PlaySoundEffect(9, true, killer);
            }
            if (assistList != nullptr)
                for (WarRole* assist : *assistList) Pay(assist, value / 2);
            return value;
        }
        case UnitMainType::Soldier:
        case UnitMainType::Wild: {
            if (killer == nullptr) return 0;
            const FInt range = Global::RangeConversion(FInt(kShareRange));
            // Squared distances are compared, which needs no square root. A hero exactly at the
            // range gets nothing.
            const FInt range2 = range * range;
            const Vector2d at = killer->GetPoint2d();
            int32_t killerShare = 0;
            // The registry's order: every client pays the same heroes in the same order.
            for (const auto& [index, role] : WarRoleMgr::GetInstance().Roles()) {
                if (role == nullptr || role->m_type != WarRoleType::Hero || role->m_Own != killer->m_Own) continue;
                const Vector2d d = role->GetPoint2d() - at;
                if (d.x * d.x + d.y * d.y >= range2) continue;
                const bool isKiller = role->PlayerID() == killer->PlayerID();
                // The value is not shared out: three heroes in range of a target worth 40 get 40
                // each. For these types the killer flag leaves the amount as it is and only picks
                // the share to return, which stays 0 if no paid hero has the killer's player id.
                const int32_t value = CurrentTargetCoinValue(target, isKiller, false);
                Pay(role, value);
                if (isKiller) killerShare = value;
            }
            return killerShare;
        }
        case UnitMainType::Architecture: {
            const std::vector<TeaMemberInfo>* team = TeamListOf(killer);
            if (team == nullptr || team->empty()) return 0;
            const int32_t value = CurrentTargetCoinValue(target, false, false, killer);
            WarRoleMgr& registry = WarRoleMgr::GetInstance();
            // Distance plays no part here. A member whose role is not found still counted in the
            // division, so the others' shares do not grow.
            for (const TeaMemberInfo& member : *team) Pay(registry.GetRole(member.PlayerId), value);
            return value;
        }
        default:
            return 0;
    }
}

// Payments change the roles' purses and not this manager, so SalaryStart is all it adds.
void CurrencyManager::Hash(StateHasher& h) const {
    h.Label("SalaryStart");
    h.Add(SalaryStart);
}

}  // namespace naval
