/*
 * Gives the owner of a capture point its benefits: buffs, spawned roles, sight, gold and the
 * ship-change flag. CreatFunction reads the row's parameters and, for roles and eyes, acts at
 * once, while buffs and gold work through Logic on later steps. The owner is read from the point,
 * at creation for roles and eyes and again on each Logic call for buffs and gold. Release undoes
 * what was made and resets the fields, which lets the same object be made again for a new owner.
 */
#include "battle/objects/capture/OccupyFunctions.h"

#include <climits>

#include "battle/actions/units/Unit.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/CurrencyManager.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/objects/capture/OccupyPointBase.h"
#include "battle/objects/capture/OccupyPointServices.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/Constant.h"
#include "foundation/tables/FormationTableItem.h"
#include "foundation/tables/GlobalConfigTableItem.h"

namespace naval {

namespace {

// Dead with its death show over: out of reach of what a point gives.
bool Gone(const WarRole& role) {
    const Unit* unit = role.GetUnit();
    // A dead role still counts as present until DeadEnd is true, so buffs and gold go on reaching
    // it during its death show.
    return unit == nullptr || (unit->Dead() && unit->DeadEnd());
}

}  // namespace

// ---- Buff aura ----------------------------------------------------------------------

bool OccupyFunction_Buff::CreatFunction() {
    if (!OccupyFunctionBase::CreatFunction()) return false;
    const std::optional<int> rule = Param<int>(1);
    const std::optional<int> buff = Param<int>(2);
    // Both cells are read before this test, so a row with two bad cells logs both. The fields stay
    // at -1 on failure, and Logic does nothing with them.
    if (!rule || !buff) return false;
    type = *rule;
    buffID = *buff;
    return true;
}

void OccupyFunction_Buff::Logic() {
    if (type < 0 || buffID < 0 || pOccupyPoint == nullptr) return;
    const WarRoleOwn owner = pOccupyPoint->GetNowOwn();
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (registry == nullptr || owner == WarRoleOwn::Neutral) return;
    // A copy, so the loop below does not walk a list of the point or the registry while buffs are
    // being added. A rule other than 1 or 2 leaves it empty.
    std::vector<int32_t> targets;
    if (type == 1) {
        if (const std::vector<int32_t>* inside = pOccupyPoint->GetNowOwnRoleList()) targets = *inside;
    } else if (type == 2) {
        targets = owner == WarRoleOwn::RedTeam ? registry->GetRedRoleList() : registry->GetBlueRoleList();
    }
    for (const int32_t index : targets) {
        WarRole* role = registry->GetWarRole(index);
        if (role == nullptr || Gone(*role) || !role->GetUnit()->Buff) continue;
        role->GetUnit()->Buff->AddBuff(buffID);
    }
}

void OccupyFunction_Buff::Release() {
    OccupyFunctionBase::Release();
    type = -1;
    buffID = -1;
}

void OccupyFunction_Buff::Hash(StateHasher& h) const {
    OccupyFunctionBase::Hash(h);
    h.Label("buff");
    h.Add(type);
    h.Add(buffID);
}

// ---- Spawned roles ----------------------------------------------------------------------

bool OccupyFunction_CreatRole::CreatFunction() {
    if (!OccupyFunctionBase::CreatFunction()) return false;
    const std::optional<int> camp = Param<int>(1);
    const std::optional<int> count = Param<int>(2);
    const std::optional<int> roleId = Param<int>(3);
    const std::optional<int> formation = Param<int>(4);
    // Nothing is spawned until all four cells are readable. Once they are, the function counts as
    // made, even if Spawn creates no role.
    if (!camp || !count || !roleId || !formation) return false;
    Spawn(*camp, *count, *roleId, *formation);
    return true;
}

void OccupyFunction_CreatRole::Spawn(int32_t campRule, int32_t count, int32_t roleId, int32_t formationId) {
    const int32_t pointIndex = pOccupyPoint != nullptr ? pOccupyPoint->m_Index : -1;
    IOccupyPointView& view = IOccupyPointView::Current();
    // Done before the early return, so that pins of an earlier spawn go even when this call spawns
    // nothing.
    view.ClearRolePins(pointIndex, Function_Index);
    roleList.clear();
    if (count < 1 || pOccupyPoint == nullptr) return;
    const WarRoleOwn owner = pOccupyPoint->GetNowOwn();
    WarRoleOwn camp = WarRoleOwn::Neutral;
    // Rule 1 spawns for the owner and rule 2 for the opposing camp; for a red point that is red or
    // blue. A neutral owner, or another rule, gives neutral roles.
    if (campRule == 1) {
        camp = owner;
    } else if (campRule == 2) {
        camp = owner == WarRoleOwn::RedTeam    ? WarRoleOwn::BlueTeam
               : owner == WarRoleOwn::BlueTeam ? WarRoleOwn::RedTeam
                                               : WarRoleOwn::Neutral;
    }
    const FormationTableItem* formation =
        formationId > 0 ? FormationTableMgr::Instance().GetItem(formationId) : nullptr;
    for (int32_t i = 0; i < count; ++i) {
        Vector3d pos = pOccupyPoint->GetPoint();
        // Formation places count from 1: with a count of 3 the roles take offsets 1, 2 and 3 from
        // the point. Without a formation they all stand on the point itself.
        if (formation != nullptr) pos = pos + formation->Offset(i + 1);
        const int32_t index = WarAPI::CreatRole(camp, WarRoleType::Monster, roleId, -1, pos, Vector3d::zero,
                                                "", -1, false, WarRoleOtherType::OtherType_OccupyPoint);
        // A failed creation is skipped, so roleList may be shorter than count and holds valid
        // indices only.
        if (index < 0) continue;
        roleList.push_back(index);
        view.AddRolePin(pointIndex, Function_Index, index);
    }
}

// Kills the spawned roles that are still alive, so a tower made for the last owner does not stand
// beside the next one. Roles already dead are passed over, and without a registry just the list is
// emptied.
void OccupyFunction_CreatRole::Release() {
    OccupyFunctionBase::Release();
    if (WarRoleMgr* registry = WarRoleMgr::CurrentInstance()) {
        // Copied: removing a role may reach back into the registry's lists.
        const std::vector<int32_t> spawned = roleList;
        for (const int32_t index : spawned) {
            WarRole* role = registry->GetWarRole(index);
            if (role == nullptr || role->GetUnit() == nullptr || role->GetUnit()->Dead()) continue;
            WarAPI::OneRoleDie(role);
        }
    }
    roleList.clear();
}

void OccupyFunction_CreatRole::Hash(StateHasher& h) const {
    OccupyFunctionBase::Hash(h);
    h.Label("roleList");
    h.Add(static_cast<uint64_t>(roleList.size()));
    for (const int32_t r : roleList) h.Add(r);
}

// ---- Vision eye -----------------------------------------------------------------------------

bool OccupyFunction_Eyes::CreatFunction() {
    if (!OccupyFunctionBase::CreatFunction()) return false;
    const std::optional<FInt> range = Param<FInt>(1);
    if (!range) return false;
    // At the point's body: the eye's place is simulated state, so it is not taken from the view.
    const Vector3d at = pOccupyPoint->GetPoint();
    // The ground plane is x and z, so z becomes the second coordinate. The camp is fixed here; a
    // change of owner reaches the eye when the function is remade.
    EyesIndex = IOccupyPointWorld::Current().CreatEyes(Vector2d(at.x, at.z), pOccupyPoint->GetNowOwn(),
                                                       INT_MAX, *range);
    return true;
}

void OccupyFunction_Eyes::Release() {
    OccupyFunctionBase::Release();
    // The old eye must go before a remake, since CreatFunction overwrites EyesIndex and the former
    // one could no longer be deleted. The reset to -1 makes a second Release harmless.
    if (EyesIndex >= 0) IOccupyPointWorld::Current().DeleEyes(EyesIndex);
    EyesIndex = -1;
}

void OccupyFunction_Eyes::Hash(StateHasher& h) const {
    OccupyFunctionBase::Hash(h);
    h.Label("EyesIndex");
    h.Add(EyesIndex);
}

// ---- Gold income ----------------------------------------------------------------------------

bool OccupyFunctionAddMoney::CreatFunction() {
    if (!OccupyFunctionBase::CreatFunction()) return false;
    // A neutral point holds its income idle: reported made, so that a later capture remakes this
    // one instead of adding a second income beside it.
    if (pOccupyPoint->GetNowOwn() == WarRoleOwn::Neutral) return true;
    const std::optional<int> gold = Param<int>(1);
    if (!gold) return false;
    addCout = *gold;
    // An income of zero or less also counts as made, but bStartUp stays false and Logic pays
    // nothing.
    if (addCout <= 0) return true;
    bStartUp = true;
    const GlobalEnum key =
        Constant::WarlevelId == 2 ? GlobalEnum::NoviceGuide_LateSalaryTime : GlobalEnum::LateSalaryTime;
    const GlobalConfigTableItem* row = GlobalConfigTableManager::Instance().GetGlobalConfigItem(key);
    const int64_t delayMs = row != nullptr ? static_cast<int64_t>(row->ConfigValue.ToInt()) * 1000 : 0;
    // The upper bound leaves room for the 1000 added below: the largest currTime is INT_MAX -
    // 1000, which puts fTime at INT_MAX without overflow.
    currTime = static_cast<int32_t>(std::clamp<int64_t>(delayMs, INT_MIN, INT_MAX - 1000));
    // A configured delay of 30 gives currTime 30000 and fTime 31000, so no gold is paid before
    // combat time 31000 ms.
    fTime = currTime + 1000;
    return true;
}

void OccupyFunctionAddMoney::Logic() {
    const CurrencyManager* currency = CurrencyManager::Instance();
    if (currency == nullptr || !currency->SalaryStart || !bStartUp || addCout <= 0 || pOccupyPoint == nullptr)
        return;
    currTime = Global::CombatTime;
    if (currTime < fTime) return;
    // Counted from the present step and not from the old due time: a payment due at 31000 but made
    // at 31020 is followed by one at 32020. A long gap therefore brings one payment, not several.
    fTime = currTime + 1000;
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (registry == nullptr) return;
    const WarRoleOwn owner = pOccupyPoint->GetNowOwn();
    for (const int32_t index : registry->GetHeroList()) {
        WarRole* hero = registry->GetWarRole(index);
        // Heroes are paid wherever they are on the map; being inside the point is not required.
        if (hero == nullptr || hero->m_Own != owner || Gone(*hero) || !hero->MyCurrency) continue;
        hero->MyCurrency->AddSamplingCoin_5s(addCout);
    }
}

void OccupyFunctionAddMoney::Release() {
    OccupyFunctionBase::Release();
    addCout = -1;
    bStartUp = false;
    currTime = 0;
    fTime = 0;
}

void OccupyFunctionAddMoney::Hash(StateHasher& h) const {
    OccupyFunctionBase::Hash(h);
    h.Label("income");
    h.Add(addCout);
    h.Add(bStartUp);
    // The timers decide in which step gold is paid, so a drift between two runs shows here before
    // it shows in the coins.
    h.Add(currTime);
    h.Add(fTime);
}

// ---- Ship change ------------------------------------------------------------------------------

bool OccupyFunction_ChangeShip::CreatFunction() {
    // This kind reads no parameter: a point and an existing row are enough to set the flag.
    if (!OccupyFunctionBase::CreatFunction()) return false;
    bCanChange = true;
    return true;
}

void OccupyFunction_ChangeShip::Release() {
    OccupyFunctionBase::Release();
    bCanChange = false;
}

void OccupyFunction_ChangeShip::Hash(StateHasher& h) const {
    OccupyFunctionBase::Hash(h);
    h.Label("bCanChange");
    h.Add(bCanChange);
}

}  // namespace naval
