/*
 * Keeps one tower standing at a point and lets its death decide the owner. Logic makes the first
 * tower when the need time is up and then stays idle; from there on the OneRoleDie listener drives
 * CheckDieRole, which changes the owner and calls CreateRole again. CreateRole finds the new unit
 * through the point's functions and hangs the battle handlers on it, which switch one buff.
 * Release takes back both the handlers and the listener.
 */
#include "battle/objects/capture/OccupyPoint_Tower.h"

#include <climits>

#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/objects/capture/OccupyFunctionMgr.h"
#include "battle/objects/capture/OccupyFunctions.h"
#include "battle/objects/capture/OccupyPointServices.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/tables/AttributeTarget.h"
#include "foundation/tables/OccupyPointTableItem.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

constexpr int32_t kTowerEffect = 1007;
constexpr int32_t kOutOfBattleBuff = 1006;
// A buff id, handed to AddBuff; kTowerEffect has the same number but goes to CreatEffect.
constexpr int32_t kTowerBuff = 1007;

int32_t SaturatingAdd(int32_t a, int32_t b) {
    // Summed in 64 bits, since a need time near INT_MAX would overflow int32_t: 5000 + INT_MAX
    // gives INT_MAX, not a negative time that is already past.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int32_t>(sum);
}

Unit* UnitOf(int32_t roleIndex) {
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    const WarRole* role = registry != nullptr ? registry->GetWarRole(roleIndex) : nullptr;
    return role != nullptr ? role->GetUnit() : nullptr;
}

}  // namespace

void OccupyPoint_Tower::Init(const OccupyPointTableItem& row) {
    OccupyPointBase::Init(row);
    currTime = Global::CombatTime;
    fTime = SaturatingAdd(currTime, row.OccupyPoint_NeedTime);
    OccupyPoint::OccupyMessage::AddListener<IUnitRole*, IUnitRole*>(
        OccupyPoint::Event::Manager::OneRoleDie,
        [this](IUnitRole* dead, IUnitRole* killer) { CheckDieRole(dead, killer); }, &life_);
}

void OccupyPoint_Tower::Logic() {
    if (bCreate) return;
    currTime = Global::CombatTime;
    if (currTime < fTime) return;
    CreateRole();
    // Set after CreateRole, which reads it to tell the first tower, left at its own health, from a
    // later one. It is set even when no tower was found, so Logic does not try again.
    bCreate = true;
}

int32_t OccupyPoint_Tower::GettTower() const {
    const OccupyFunctionMgr* functions = OccupyFunctionMgr::GetInstance();
    const OccupyFunctionMgr::FactoryList* list =
        functions != nullptr ? functions->GetFuncList(m_Index) : nullptr;
    if (list == nullptr) return -1;
    for (const auto& factory : *list) {
        const auto* spawn = dynamic_cast<const OccupyFunction_CreatRole*>(factory->pOccupyFunction.get());
        // Functions of other kinds and spawns without roles are passed over; a spawn with several
        // roles gives its first one.
        if (spawn != nullptr && !spawn->roleList.empty()) return spawn->roleList.front();
    }
    return -1;
}

void OccupyPoint_Tower::CreateRole() {
    IOccupyPointView::Current().CreatEffect(GetGuaDian(), kTowerEffect);
    if (OccupyFunctionMgr* functions = OccupyFunctionMgr::GetInstance())
        functions->CreateOccupyFunction(this);
    // The list is read only after CreateOccupyFunction has run for this point, as the new tower's
    // index comes from there.
    tTower = GettTower();
    Unit* tower = UnitOf(tTower);
    if (tower == nullptr) {
        // With -1 CheckDieRole ignores every death, so no later tower follows.
        tTower = -1;
        return;
    }
    if (bCreate) {
        // A tower made again after a capture starts at half health.
        AttributeModule* attrib = tower->m_pWarRole != nullptr ? tower->m_pWarRole->Attrib() : nullptr;
        if (attrib != nullptr && attrib->CurrentAttrib() != nullptr) {
            const FInt max = attrib->GetAttribValue(AttribType::Max, AttributeTarget::HP, ValueType::Final);
            attrib->SetCurrent(AttributeTarget::HP, max / FInt(2));
        }
    }
    // Has to run before boundTower_ is overwritten: tTower already names the new tower, and only
    // boundTower_ still leads to the old handlers.
    UnbindTower();
    boundTower_ = tTower;
    outBattleId_ = tower->OutBattle.Add([this] { AddBuff(); });
    enterBattleId_ = tower->EnterBattle.Add([this] { RemoveBuff(); });
    if (tower->Buff) {
        // The tower starts with the out-of-battle buff; EnterBattle takes it off and OutBattle
        // puts it back. The second buff is not touched by these handlers.
        tower->Buff->AddBuff(kOutOfBattleBuff);
        tower->Buff->AddBuff(kTowerBuff);
    }
}

void OccupyPoint_Tower::UnbindTower() {
    if (boundTower_ < 0) return;
    if (Unit* old = UnitOf(boundTower_)) {
        old->OutBattle.Remove(outBattleId_);
        old->EnterBattle.Remove(enterBattleId_);
    }
    boundTower_ = -1;
    outBattleId_ = enterBattleId_ = 0;
}

void OccupyPoint_Tower::CheckDieRole(IUnitRole* dead, IUnitRole* killer) {
    if (dead == nullptr || killer == nullptr || tTower < 0 || dead->GetRoleIndex() != tTower) return;
    // Read before SetOwn, because the view is told whether the point was neutral when its tower
    // fell.
    const bool wasNeutral = own == WarRoleOwn::Neutral;
    IOccupyPointView::Current().TowerKilled(dynamic_cast<WarRole*>(killer), dynamic_cast<WarRole*>(dead),
                                            wasNeutral);
    // The killer's camp must own the point before CreateRole makes the functions for it.
    SetOwn(killer->Own());
    UnbindTower();
    CreateRole();
}

void OccupyPoint_Tower::AddBuff() {
    Debug::Log("脱战应该加这个buf   1006");
    if (Unit* tower = UnitOf(tTower); tower != nullptr && tower->Buff) tower->Buff->AddBuff(kOutOfBattleBuff);
}

void OccupyPoint_Tower::RemoveBuff() {
    Debug::Log("进入战应该删除这个buf   1006");
    if (Unit* tower = UnitOf(tTower); tower != nullptr && tower->Buff)
        tower->Buff->RemoveBuff(kOutOfBattleBuff);
}

void OccupyPoint_Tower::Release() {
    UnbindTower();
    // The listener and the battle handlers capture this, so none of them may outlast the point's
    // use.
    life_.Revoke();
    OccupyPointBase::Release();
    tTower = -1;
}

void OccupyPoint_Tower::Hash(StateHasher& h) const {
    OccupyPointBase::Hash(h);
    h.Label("tTower");
    h.Add(tTower);
    h.Label("currTime");
    h.Add(currTime);
    h.Add(fTime);
    h.Label("bCreate");
    h.Add(bCreate);
}

}  // namespace naval
