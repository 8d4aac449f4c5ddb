/*
 * Runs two area objects that strike units inside a fixed area and keep an aura buff on those who
 * stay in it. The manager drives them through FixedUpdate, which calls the Active state machine of
 * the field or the path. Each main frame strikes first if a strike is due, then refreshes the
 * aura, then counts the time. Both steps search by type and then narrow the same scratch list by
 * range. The two handle lists record which aura buffs this object gave, and ending or stopping it
 * takes back just those.
 */
#include "battle/actions/skills/objects/FrostArea.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/objects/ProtuctManager.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/ActionUtil.h"
#include "battle/attributes/AttributePool.h"
#include "battle/attributes/BattleData.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"

namespace naval {

namespace {

// The frame step in milliseconds, the unit of duration, delay and interval: a step of 0.05 s gives
// 50.
FInt FrameMs() {
    return Global::detalTime * FInt(1000);
}

bool Listed(const std::vector<UnitHandle>& list, UnitHandle h) {
    return std::find(list.begin(), list.end(), h) != list.end();
}

// A handle whose unit is gone yields null and is skipped, so the lists may outlive their units.
void TakeAura(const std::vector<UnitHandle>& list, int32_t buffId) {
    for (const UnitHandle h : list)
        if (Unit* u = h.Get(); u != nullptr && u->Buff) u->Buff->StopBuff(buffId);
}

}  // namespace

// ---- Shared ---------------------------------------------------------------------------

FrostArea::FrostArea(Unit* ownerUnit, const TransformData* data, int32_t skill, const RangeModeInfo& area,
                     int32_t strikes, int32_t durationMs, int32_t index)
    : Protuct(ownerUnit), range(area), hurtNum(strikes), duration(FInt(durationMs)), damageIndex(index) {
    // The strike search and the aura search differ in camp code and IncludeSelf. The aura search
    // must also return the owner's camp, since ProcessTarget sorts units by camp itself.
    attackTargetInfo.Camp = 6;
    attackTargetInfo.Type = 11;
    attackTargetInfo.IsUnit = 0;
    attackTargetInfo.Max = -1;
    checkTargetInfo.Camp = 7;
    checkTargetInfo.Type = 11;
    checkTargetInfo.IsUnit = 0;
    checkTargetInfo.Max = -1;
    checkTargetInfo.IncludeSelf = 1;
    if (data != nullptr) endTrans = *data;

    TakeSkillAttributes(ownerUnit, skill);
    IUnitRole* role = ownerUnit != nullptr ? ownerUnit->WarRole() : nullptr;
    use = true;
    found_.reserve(16);
    // SetTransData: the area is placed once, from the owner's skill position now.
    if (ownerUnit != nullptr) {
        // Camp and role are copied once. Later searches and the ally test in ProcessTarget use
        // this copy and do not need the owner to be there still.
        selfData.Camp = ownerUnit->Camp();
        if (role != nullptr) {
            selfData.Own = role->Own();
            selfData.RoleIndex = role->GetRoleIndex();
        }
        // Only the presence of data matters here; the placement itself is computed from the owner
        // and the range.
        if (endTrans) selfData.TransData = ActionUtil::GetTransfromData(range, *ownerUnit, 1);
    }
}

// May run after an earlier ToStop: the lists are then empty and attribute is null, so nothing is
// given back twice.
FrostArea::~FrostArea() {
    FrostArea::ToStop();
}

// Takes ownership. On the null path the object is destroyed on return, so callers must not keep a
// pointer to it.
FrostArea* FrostArea::Register(ProtuctManager& manager, std::unique_ptr<FrostArea> object) {
    // Without a placement or an owner to place it from, the object never acts.
    if (!object->endTrans || object->Owner() == nullptr) {
        object->ToStop();
        return nullptr;
    }
    return static_cast<FrostArea*>(manager.Add(std::move(object)));
}

void FrostArea::ToStop() {
    ProcessEnd();
    if (attribute != nullptr) {
        AttributePool::Instance().RemoveAttrib(attribute);
        attribute = nullptr;
    }
    use = false;
}

// Adds the frame before comparing, so the current frame counts. With 50 ms frames a limit of 2000
// is reached on the 40th call, and a limit of zero on the first, which is how ProcessDelay behaves
// with the default delay.
bool FrostArea::Count(FInt limit) {
    currTime = currTime + FrameMs();
    return currTime >= limit;
}

void FrostArea::ProcessAtk() {
    found_.clear();
    ActionUtil::SearchTypeTarget(selfData, attackTargetInfo, found_);
    if (found_.empty()) return;
    // Narrows found_ in place, so it has to follow the type search that fills it.
    ActionUtil::SearchRangeTarget(selfData, range, found_);
    for (Unit* u : found_)
        if (u != nullptr) AttackTarget(u);
}

void FrostArea::AttackTarget(Unit* target) {
    Unit* attacker = Owner();
    // Without an attacker the strike does nothing, yet Active still counts it as used. The aura
    // does not depend on this check.
    if (attacker == nullptr || attacker->CurrentAttrib() == nullptr) return;
    AttributePool& pool = AttributePool::Instance();
    {
        BattleData request;
        request.Attacker = attacker;
        request.AttackerAttrib = pool.GetAttrib(attacker->CurrentAttrib());
        request.Source = DamageSource::Skill;
        request.SubAttrib = pool.GetAttrib(attribute);
        request.SkillID = skillId;
        request.Stage = skillStage;
        request.SkillLevel = skillLevel;
        const AttributeInfo* current = target->CurrentAttrib();
        request.Compute(target, current != nullptr ? pool.GetAttrib(current) : nullptr, damageIndex,
                        std::nullopt);
    }
    if (!target->Dead()) AfterStrike(target);
}

void FrostArea::ProcessEffect() {
    GetTarget(found_);
    // Nobody inside means everyone listed has left, so the whole aura is taken back at once.
    if (found_.empty()) {
        ProcessEnd();
        return;
    }
    ProcessTarget(found_);
}

void FrostArea::GetTarget(std::vector<Unit*>& out) {
    out.clear();
    ActionUtil::SearchTypeTarget(selfData, checkTargetInfo, out);
    if (out.empty()) return;
    ActionUtil::SearchRangeTarget(selfData, range, out);
}

// Builds the new lists from the units inside, then strips the buff from old entries missing there.
// Say A is listed, B is new without the buff and C is new with it from elsewhere: the new list is
// A and B. Should C's buff end while C is still inside, a later frame gives it ours and lists it.
void FrostArea::ProcessTarget(const std::vector<Unit*>& inside) {
    newAllies_.clear();
    newOthers_.clear();
    for (Unit* u : inside) {
        if (u == nullptr || !u->Buff) continue;
        const bool ally = u->Camp() == selfData.Camp;
        // Of the owner's camp only units with the ally aura id take part; the rest get no buff and
        // are not listed.
        if (ally && u->UnitID() != kAllyAuraUnit) continue;
        const int32_t buffId = ally ? kAllyAuraBuff : kEnemyAuraBuff;
        std::vector<UnitHandle>& old = ally ? selfTargetList : enemyTargetList;
        std::vector<UnitHandle>& now = ally ? newAllies_ : newOthers_;
        const UnitHandle h = UnitHandle::Of(u);
        if (Listed(old, h)) {
            // Ours: given again should it have ended meanwhile.
            if (!u->Buff->HasBuff(buffId)) u->Buff->AddBuff(buffId);
            now.push_back(h);
        } else if (!u->Buff->HasBuff(buffId)) {
            u->Buff->AddBuff(buffId);
            now.push_back(h);
        }
        // A unit that came in with the buff from elsewhere is not ours to take it from.
    }
    // Compares against the new lists, so it must run before the swap below.
    for (const UnitHandle h : selfTargetList)
        if (!Listed(newAllies_, h))
            if (Unit* u = h.Get(); u != nullptr && u->Buff) u->Buff->StopBuff(kAllyAuraBuff);
    for (const UnitHandle h : enemyTargetList)
        if (!Listed(newOthers_, h))
            if (Unit* u = h.Get(); u != nullptr && u->Buff) u->Buff->StopBuff(kEnemyAuraBuff);
    // Swapping keeps the storage of both vectors for the next frame. The scratch lists now hold
    // the old entries, which is why they are cleared at the start.
    selfTargetList.swap(newAllies_);
    enemyTargetList.swap(newOthers_);
}

// Clearing the lists makes a second call do nothing, which matters because the end state, ToStop
// and the destructor all come through here.
void FrostArea::ProcessEnd() {
    TakeAura(selfTargetList, kAllyAuraBuff);
    TakeAura(enemyTargetList, kEnemyAuraBuff);
    selfTargetList.clear();
    enemyTargetList.clear();
}

void FrostArea::Hash(StateHasher& h) const {
    h.Label(Kind() == 2 ? "FrostField" : "FrostPath");
    h.Add(Kind());
    HashBase(h);
    h.Add(state);
    h.Add(hurtNum);
    h.Add(currTime);
    h.Add(selfData.TransData.Pos);
    h.Add(selfData.TransData.Orientation);
    h.Add(static_cast<int32_t>(selfData.Own));
    h.Add(selfData.RoleIndex);
    h.Add(skillId);
    h.Add(skillLevel);
    for (const std::vector<UnitHandle>* list : {&selfTargetList, &enemyTargetList}) {
        // The size goes in before the handles, so a unit moving from one list to the other changes
        // the hash: one list of A and an empty one give 1, A, 0, the reverse 0, 1, A.
        h.Add(static_cast<uint64_t>(list->size()));
        for (const UnitHandle u : *list) {
            h.Add(u.roleIndex);
            h.Add(u.serial);
        }
    }
}

// ---- Frost field ----------------------------------------------------------------------

namespace {
RangeModeInfo FieldArea() {
    RangeModeInfo r;
    r.RangeMode = 1;
    r.Radiu = 700;
    return r;
}
RangeModeInfo PathArea() {
    RangeModeInfo r;
    r.RangeMode = 0;
    r.Width = 300;
    r.Length = 1500;
    return r;
}
}  // namespace

FrostField* FrostField::Create(ProtuctManager& manager, Unit* owner, const TransformData* data,
                               int32_t skillId) {
    return static_cast<FrostField*>(Register(manager, std::make_unique<FrostField>(owner, data, skillId)));
}

// One strike, 2000 ms of aura and damage index 2.
FrostField::FrostField(Unit* owner, const TransformData* data, int32_t skill)
    : FrostArea(owner, data, skill, FieldArea(), 1, 2000, 2) {}

void FrostField::Active() {
    switch (state) {
        case 0:
            // From here until the main state begins the field may be stopped early; state 1 clears
            // the flag again.
            canStop = true;
            state = 1;
            break;
        case 1:
            if (ProcessDelay()) {
                state = 2;
                canStop = false;
                // currTime served the delay and now serves the duration, so it must restart at
                // zero.
                currTime = FInt::Zero;
            }
            break;
        case 2:
            // Spends all strikes in the first main frame; on later frames hurtNum is zero and only
            // the aura is refreshed.
            while (hurtNum > 0) {
                ProcessAtk();
                --hurtNum;
            }
            ProcessEffect();
            if (Count(duration)) {
                state = 3;
                currTime = FInt::Zero;
            }
            break;
        case 3:
            ProcessEnd();
            state = 4;
            break;
        default:
            ToStop();
            break;
    }
}

// Runs only for a victim that survived the damage. The effect is shown even if the unit has no
// buff module.
void FrostField::AfterStrike(Unit* target) {
    if (target->Buff) target->Buff->AddBuff(kFrozenBuff);
    CreatFrozenEff(target);
}

void FrostField::CreatFrozenEff(Unit* target) {
    IUnitRole* role = target->WarRole();
    if (role == nullptr) return;
    const int32_t q = target->Quality();
    role->ShowEff(q == 3   ? "Unit_Public_Frozen_Max"
                  : q == 2 ? "Unit_Public_Frozen_Mid"
                           : "Unit_Public_Frozen_Min",
                  false);
}

// ---- Frost path -----------------------------------------------------------------------

FrostPath* FrostPath::Create(ProtuctManager& manager, Unit* owner, const TransformData* data,
                             int32_t skillId) {
    return static_cast<FrostPath*>(Register(manager, std::make_unique<FrostPath>(owner, data, skillId)));
}

// Four strikes, 4000 ms of aura and damage index 1.
FrostPath::FrostPath(Unit* owner, const TransformData* data, int32_t skill)
    : FrostArea(owner, data, skill, PathArea(), 4, 4000, 1) {}

void FrostPath::Active() {
    switch (state) {
        case 0:
            if (ProcessDelay()) {
                state = 1;
                currTime = FInt::Zero;
            }
            break;
        case 1:
            if (hurtNum > 0) {
                // The timer starts at zero, so the first main frame strikes. With exact 50 ms
                // frames the strikes fall on frames 1, 21, 41 and 61, and the duration ends on
                // frame 80.
                currAtkTime = currAtkTime - FrameMs();
                if (currAtkTime <= FInt::Zero) {
                    ProcessAtk();
                    --hurtNum;
                    // Resets to the full interval and drops any overshoot: with 30 ms frames the
                    // strikes are 34 frames, or 1020 ms, apart.
                    currAtkTime = interval;
                }
            }
            ProcessEffect();
            if (Count(duration)) {
                state = 2;
                currTime = FInt::Zero;
            }
            break;
        case 2:
            ProcessEnd();
            state = 3;
            break;
        default:
            ToStop();
            break;
    }
}

void FrostPath::Hash(StateHasher& h) const {
    FrostArea::Hash(h);
    // The strike timer decides when the next strike falls, so it belongs to the state being
    // compared.
    h.Add(currAtkTime);
}

}  // namespace naval
