/*
 * Runs one buff from the lookup of its record to its end: arming its trigger conditions, delayed
 * and repeated processing, restarting, stopping and hashing. Create finds the record and borrows
 * an attribute set, Init builds the trigger masks and deadlines, and ProcessBuff_New does whatever
 * is due, sending each data record through ProcessBuff to Dispatch and then refreshing the owner.
 * ToStopBuff ends a run and, by the record's Result, re-arms the item through ResetBuff or takes
 * it off the unit through DestroyBuff. If no record was found, BuffBase stays null, and Init and
 * ProcessBuff_New return at once.
 */
#include "battle/attributes/buffs/BuffItem.h"

#include <string>
#include <type_traits>
#include <utility>

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributePool.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/common/BattleCensus.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

// ToStopBuff treats these two IDs specially: the first gives up one shield callback, the second
// clears the owner's forced target.
constexpr int32_t kShieldBuff = 201610;
constexpr int32_t kTauntedBuff = 201103;

// The deadlines of an item are absolute times on this clock, so they are compared with it directly
// and not counted down.
int32_t Now() {
    return Global::CombatTime;
}

}  // namespace

void Buff2UnitState::HashFlags(StateHasher& h) const {
    // The order of this table is the order in which the flags enter the hash. BuffItem::Hash names
    // the members from Dizzy to DevourGhosted as one run, so a new flag belongs both in this table
    // and between those two.
    const std::pair<const char*, int32_t> fields[] = {{"Dizzy", Dizzy},
                                                      {"CanMove", CanMove},
                                                      {"WeaponAtk", WeaponAtk},
                                                      {"BanSkill", BanSkill},
                                                      {"ImmuneHurt", ImmuneHurt},
                                                      {"ImmuneControl", ImmuneControl},
                                                      {"ImmuneWeapon", ImmuneWeapon},
                                                      {"ImmuneSkill", ImmuneSkill},
                                                      {"Invincible", Invincible},
                                                      {"ChainShot", ChainShot},
                                                      {"FocusFire", FocusFire},
                                                      {"DevourGhost", DevourGhost},
                                                      {"DevourGhosted", DevourGhosted}};
    for (const auto& [name, v] : fields) {
        h.Label(name);
        h.Add(v);
    }
}

void Buff2UnitState::HashLists(StateHasher& h) const {
    h.Label("NoBanSkills");
    // The length goes in before the elements, so that the end of this list cannot be confused with
    // what is hashed next. The untapped branch of BuffItem::Hash adds the same numbers by hand and
    // has to be changed along with this.
    h.Add(static_cast<uint64_t>(NoBanSkills.size()));
    for (const int32_t id : NoBanSkills) h.Add(id);
}

// ---- Creation and arming ----------------------------------------------------------------

void BuffItem::Create(int32_t buffId) {
    // Set before the lookup, so an item whose record is not found still carries the ID it was
    // asked for.
    ID = buffId;
    BuffBase = BuffManager::Instance().GetBuffInfo(buffId);
    if (BuffBase == nullptr) {
        Debug::LogError("当前buff[" + std::to_string(buffId) + "]数据出错.");
        return;
    }
    timing_ = BuffManager::Instance().Timing(*BuffBase);
    // The set is borrowed from the pool and has to go back to it, which DestroyBuff, ClearAttrib
    // or, at the latest, the destructor does.
    Attrib = AttributePool::Instance().GetAttrib(nullptr);
}

BuffItem::BuffItem(int32_t buffId, Unit* owner) {
    Create(buffId);
    if (BuffBase == nullptr) return;
    // The owner is set before Init, and neither is done when the record is missing.
    Owner = owner;
    Init();
}

// This form has no owner and does not call Init, so the trigger masks and deadlines are not built
// yet.
BuffItem::BuffItem(int32_t buffId) {
    Create(buffId);
}

// The owner may be gone by now (items outlive their removal until the next step): only the
// attribute set is handled here; the owner's side was let go when the item left the battle.
BuffItem::~BuffItem() {
    if (Attrib != nullptr) {
        AttributePool& pool = AttributePool::Instance();
        // A set that the pool no longer counts as lent is only forgotten here, so it is not given
        // back twice.
        if (pool.IsLent(Attrib)) pool.RemoveAttrib(Attrib);
        Attrib = nullptr;
    }
}

int32_t BuffItem::Duration() const {
    return timing_ != nullptr ? timing_->Duration() : 0;
}

int32_t BuffItem::DelayTime() const {
    return timing_ != nullptr ? timing_->DelayTime() : 0;
}

// Builds the armed masks from the triggers of the record and copies them to the Cur fields. The
// armed masks are kept as the pattern from which ResetBuff and ResetSubConditionStatus restore the
// copies.
void BuffItem::Init() {
    if (BuffBase == nullptr) return;
    bool any = false;
    for (const auto& trigger : BuffBase->triggerData) {
        if (!trigger) continue;
        any = true;
        const int32_t main = static_cast<int32_t>(trigger->type);
        // The trigger types are combined as bits: types 1 and 4 give a main status of 5.
        mainConditionStatus |= main;
        int32_t mask = 0;
        for (const auto& sub : trigger->subCondition)
            if (sub) mask |= static_cast<int32_t>(sub->type);
        // Only the sub-conditions that the trigger's filter lets through are waited for.
        // Sub-conditions 1 and 4 give a mask of 5, and a filter of 4 leaves 4.
        subConditionStatus[main] = mask & trigger->GetFilterCondition();
    }
    if (any) {
        CurMainConditionStatus = mainConditionStatus;
    } else {
        // With no trigger to wait for, the buff counts as triggered from the start.
        isTrigger = true;
        CurMainConditionStatus = 0;
    }
    CurSubConditionStatus = subConditionStatus;
    InitTimeData();
}

void BuffItem::InitTimeData() {
    if (BuffBase == nullptr) return;
    const int32_t now = Now();
    // The first processing is due right away, so only the delay holds it back.
    intervalTime = now;
    firstDelayTime = now + DelayTime();
    // The duration runs from now and not from the end of the delay: at 1000 with a delay of 200
    // and a duration of 500, work begins at 1200 and the end comes at 1500.
    durationTime = now + Duration();
    processNum = 0;
}

void BuffItem::ResetSubConditionStatus(int32_t mainType) {
    const auto it = CurSubConditionStatus.find(mainType);
    // A main type that is not being tracked is ignored, and no entry is made for it.
    if (it == CurSubConditionStatus.end()) return;
    const auto armed = subConditionStatus.find(mainType);
    it->second = armed != subConditionStatus.end() ? armed->second : 0;
}

// Keeps a copy of the event record, and for each of its three units the pointer together with a
// handle. Null clears the record and the units together, so no unit of an earlier event stays
// behind.
void BuffItem::SetCheckInfo(const BuffCheckInfo* info) {
    if (info == nullptr) {
        checkInfo_.reset();
        self_ = attackee_ = attacker_ = Party{};
        return;
    }
    checkInfo_ = *info;
    self_ = Party{info->Self, UnitHandle::Of(info->Self)};
    attackee_ = Party{info->Attackee, UnitHandle::Of(info->Attackee)};
    attacker_ = Party{info->Attacker, UnitHandle::Of(info->Attacker)};
}

Unit* BuffItem::Resolve(const Party& p) const {
    if (p.unit == nullptr) return nullptr;
    // The stored pointer is only compared and not followed, since its unit may be gone. The owner
    // is returned directly, without going through its handle.
    if (p.unit == Owner) return Owner;
    // Another unit may have left the battle since the event: only a live handle reaches it.
    return p.handle.Get();
}

Unit* BuffItem::CheckSelf() const {
    return Resolve(self_);
}
Unit* BuffItem::CheckAttackee() const {
    return Resolve(attackee_);
}
Unit* BuffItem::CheckAttacker() const {
    return Resolve(attacker_);
}

// ---- Timed work ---------------------------------------------------------------------------

void BuffItem::ProcessBuff_New() {
    if (BuffBase == nullptr) return;
    const int32_t now = Now();
    if (now < firstDelayTime) return;
    // A record without data has nothing to process, so the buff stops at its first step after the
    // delay.
    if (BuffBase->data.empty()) {
        ToStopBuff(false);
        return;
    }
    // With ProcessNum 3, an interval of 500 and no delay, a buff started at 0 is processed at 0,
    // 500 and 1000. After that the count alone keeps this branch closed, because intervalTime is
    // set to 0.
    if (processNum < BuffBase->ProcessNum && now >= intervalTime) {
        for (const auto& entry : BuffBase->data)
            if (entry) ProcessBuff(*entry);
        processNum += 1;
        intervalTime = processNum < BuffBase->ProcessNum ? now + BuffBase->ProcessIntervalTime : 0;
    }
    // Tested after the processing, so work due in the same step as the end is still done. A
    // negative duration means that time does not end the buff.
    if (Duration() >= 0 && now >= durationTime) ToStopBuff(false);
    // Real-time buffs are processed at every step on top of the counted ones. isTrigger is read
    // after the possible stop above, so a buff just destroyed, or re-armed to wait for its
    // triggers, is passed over.
    if (isTrigger && realTime)
        for (const auto& entry : BuffBase->data)
            if (entry) ProcessBuff(*entry);
}

void BuffItem::ProcessBuff(const TAction::BuffDetailData& buffData) {
    if (buffData.data) {
        // Taken over before Dispatch, so that the item already carries the skill and stage of this
        // record while it acts.
        SkillID = buffData.data->skillID;
        SkillStage = buffData.data->stage;
    }
    // A record of another class than its kind names counts as missing.
    if (buffData.data && buffData.data->Type() == buffData.type) {
        BattleCensus::NoteBuffActed(static_cast<int32_t>(buffData.type));
        Dispatch(buffData);
    }
    // The owner is refreshed even when the record was passed over as missing.
    RefreshOwner(true);
}

void BuffItem::RefreshOwner(bool attributes) {
    if (Owner == nullptr) return;
    // The role may be null. The owner's buff state is then still checked, and only the attribute
    // and skill refreshes are left out.
    IUnitRole* role = Owner->WarRole();
    if (attributes && role != nullptr) role->RefreshAttrib(AttribRefreshType::Buff);
    if (Owner->Buff) Owner->Buff->CheckBuffState();
    if (role != nullptr) role->RefreshSkill();
}

// ---- The end ------------------------------------------------------------------------------

void BuffItem::ToStopBuff(bool noDestroy) {
    // Only a triggered buff has these effects to undo, and it has to happen before the calls below
    // change isTrigger.
    if (isTrigger) {
        initAttackerData = false;
        if (ID == kShieldBuff) UnregisterShieldCallbacks(false);
        if (ID == kTauntedBuff && Owner != nullptr && Owner->WarRole() != nullptr)
            Owner->WarRole()->ResetForceTarget();
        EndDuel();
    }
    if (BuffBase == nullptr) return;
    // Remembered now because ResetBuff and DestroyBuff both write isTrigger, and the test further
    // down needs the value from before.
    const bool wasTriggered = isTrigger;
    // A Result of 1 re-arms the item and 0 destroys it. With any other value the item does
    // neither.
    if (BuffBase->Result == 1) {
        ResetBuff();
    } else if (BuffBase->Result == 0) {
        DestroyBuff(noDestroy);
    }
    // With noDestroy the caller gets no refresh of the owner from here.
    if (noDestroy) return;
    if (Owner == nullptr) return;
    // An item that stays triggered (no triggers to wait for) has ended once and is done: it
    // leaves its unit instead of ending again at every step.
    if (isTrigger && wasTriggered && BuffBase->Result == 1 && Owner->Buff) {
        DestroyBuff(false);
    }
    IUnitRole* role = Owner->WarRole();
    // After an end that leaves the buff untriggered, its attributes and state flags are gone from
    // the item, so the owner has to be worked out again without them.
    if (!isTrigger) {
        if (role != nullptr && role->Attrib() != nullptr) role->RefreshAttrib(AttribRefreshType::Buff);
        if (Owner->Buff) Owner->Buff->CheckBuffState();
    }
    if (role != nullptr) role->RefreshSkill();
}

void BuffItem::DestroyBuff(bool noDestroy) {
    isTrigger = false;
    // The callbacks and the shield registration are let go first, so that the unit no longer
    // reaches this item through them.
    UnregisterShieldCallbacks(true);
    if (Owner != nullptr && Owner->Adsorb) Owner->Adsorb->RemoveAdsorb(this);
    // The set goes back to the pool and is forgotten: the pool lends it again to others.
    if (Attrib != nullptr) AttributePool::Instance().RemoveAttrib(Attrib);
    // Null also tells the destructor that there is nothing left to give back.
    Attrib = nullptr;
    // With noDestroy the item stays in the unit's buff list, and taking it out is left to the
    // caller.
    if (Owner != nullptr && !noDestroy && Owner->Buff) Owner->Buff->RemoveBuff(ID);
    State = Buff2UnitState{};
}

void BuffItem::ResetBuff() {
    isTrigger = false;
    // The set is emptied but kept, because a re-armed item needs it again. DestroyBuff gives it
    // back instead.
    if (Attrib != nullptr) Attrib->Clear();
    bool hasTriggers = false;
    for (const auto& t : BuffBase->triggerData)
        if (t) hasTriggers = true;
    // Without triggers the item goes straight back to triggered, and its deadlines and State are
    // left as they are. ToStopBuff recognises this case and destroys the item, unless noDestroy is
    // set.
    if (!hasTriggers) {
        isTrigger = true;
        return;
    }
    CurMainConditionStatus = mainConditionStatus;
    CurSubConditionStatus = subConditionStatus;
    InitTimeData();
    State = Buff2UnitState{};
}

// Lets go of the callbacks, the shield registration, the attribute set and the state flags, but
// leaves isTrigger, the deadlines and the place in the unit's buff list alone.
void BuffItem::ClearAttrib() {
    UnregisterShieldCallbacks(true);
    if (Owner != nullptr && Owner->Adsorb) Owner->Adsorb->RemoveAdsorb(this);
    if (Attrib != nullptr) {
        AttributePool& pool = AttributePool::Instance();
        if (pool.IsLent(Attrib)) pool.RemoveAttrib(Attrib);
        Attrib = nullptr;
    }
    State = Buff2UnitState{};
}

// ---- Stacking -----------------------------------------------------------------------------

void BuffItem::ReSet(bool superposition) {
    // With superposition true the whole schedule starts over: delay, interval, count and end.
    // Otherwise only the end moves: at 3000 with a duration of 5000 it becomes 8000, and the
    // processing goes on where it was.
    if (superposition)
        InitTimeData();
    else
        durationTime = Now() + Duration();
}

// Not a mere question: when it answers true it has already restarted the duration and the count.
// intervalTime is kept, so a buff still waiting for its next processing waits as before, and one
// that had finished its count is due at once.
bool BuffItem::CanReSet() {
    if (BuffBase == nullptr || BuffBase->ProcessNum < 2) return false;
    durationTime = Now() + Duration();
    processNum = 0;
    return true;
}

// ---- Buff bar -----------------------------------------------------------------------------

bool BuffItem::Show() const {
    return BuffBase != nullptr && !BuffBase->Icon.IsNullOrEmpty();
}
std::string_view BuffItem::Icon() const {
    return BuffBase != nullptr && !BuffBase->Icon.IsNull() ? std::string_view(BuffBase->Icon.str())
                                                           : std::string_view();
}
int32_t BuffItem::Type() const {
    return BuffBase != nullptr ? BuffBase->Type : 0;
}
float BuffItem::CurTime() const {
    if (BuffBase == nullptr) return 0.0f;
    // The time since the duration last started, in seconds. Started at 1000 with a duration of
    // 5000, the end is 6000, so at 3000 this gives 5000 + 3000 - 6000 = 2000 ms, or 2 seconds.
    return static_cast<float>(Duration() + Now() - durationTime) * 0.001f;
}
float BuffItem::MaxTime() const {
    if (BuffBase == nullptr) return 0.0f;
    return static_cast<float>(Duration()) / 1000.0f;
}

// ---- Shields ------------------------------------------------------------------------------

void BuffItem::UnregisterShieldCallbacks(bool all) {
    // Drops all shield callbacks, or just the first in the list. With an owner they are also taken
    // off its ChangeAdsorbValue event, and without one only the IDs are forgotten.
    if (shieldCallbacks_.empty()) return;
    if (Owner != nullptr) {
        if (all) {
            for (const auto id : shieldCallbacks_) Owner->ChangeAdsorbValue.Remove(id);
            shieldCallbacks_.clear();
            return;
        }
        Owner->ChangeAdsorbValue.Remove(shieldCallbacks_.front());
    }
    if (all)
        shieldCallbacks_.clear();
    else
        shieldCallbacks_.erase(shieldCallbacks_.begin());
}

// ---- Hash ---------------------------------------------------------------------------------

void BuffItem::Hash(StateHasher& h) const {
    // The plain fields, which a buff's frames seldom change, under one kept hash; the lists,
    // the attribute set and the check record follow.
    h.AddKeptRuns(
        keptRuns_,
        [this](StateHasher& f) {
            f.Label("ID");
            f.Add(ID);
            f.Label("isTrigger");
            f.Add(isTrigger);
            f.Label("mainConditionStatus");
            f.Add(mainConditionStatus);
            f.Label("CurMainConditionStatus");
            f.Add(CurMainConditionStatus);
            f.Label("durationTime");
            f.Add(durationTime);
            f.Label("intervalTime");
            f.Add(intervalTime);
            f.Label("firstDelayTime");
            f.Add(firstDelayTime);
            f.Label("processNum");
            f.Add(processNum);
            f.Label("count");
            f.Add(count);
            {
                const StateHasher::Named part(f, "State");
                // Only the flags belong here, as they have a fixed size. The skill list of State
                // varies in length and is hashed with the rest.
                State.HashFlags(f);
            }
            f.Label("SkillID");
            f.Add(SkillID);
            f.Label("SkillStage");
            f.Add(SkillStage);
            f.Label("initAttackerData");
            f.Add(initAttackerData);
            f.Label("selfData.TransData.Pos");
            f.Add(selfData.TransData.Pos);
            f.Label("selfData.TransData.Orientation");
            f.Add(selfData.TransData.Orientation);
            f.Label("adsorbAllValue_");
            f.Add(adsorbAllValue_);
            f.Label("adsorbAllAddValue");
            f.Add(adsorbAllAddValue);
            f.Label("hurtHeroTime");
            f.Add(hurtHeroTime);
            f.Label("realTime");
            f.Add(realTime);
            f.Label("_duel");
            f.Add(_duel);
        },
        MemberRunOf<&BuffItem::adsorbAllValue_, &BuffItem::_duel>(*this),
        MemberRunOf<&Buff2UnitState::Dizzy, &Buff2UnitState::DevourGhosted>(State),
        MemberRunOf<&TransformData::Pos, &TransformData::Orientation>(selfData.TransData));
    // The rest in one walk: untapped, mixed in a register, the attribute set as its folded hash.
    const auto rest = [this](auto& s, auto&& attrib, auto&& lists) {
        s.Label("CurSubConditionStatus");
        s.Add(static_cast<uint64_t>(CurSubConditionStatus.size()));
        for (const auto& [k, v] : CurSubConditionStatus) {
            s.Add(k);
            s.Add(v);
        }
        s.Label("Attrib");
        // Whether there is a set goes in as a value of its own, so that a missing set differs from
        // a present one.
        s.Add(Attrib != nullptr);
        if (Attrib != nullptr) attrib();
        // With no lists and no check record (nearly every buff, hash after hash) the rest is six
        // zeros, their terms kept for the place they start at. The dump lists them one by one.
        if constexpr (std::is_same_v<std::decay_t<decltype(s)>, StateHasher::Run>) {
            // The six zeros are the sizes of these five lists and the flag for the missing check
            // record. A list added to the walk below needs its test here and one more zero.
            if (State.NoBanSkills.empty() && warRoleId.empty() && shieldCallbacks_.empty() &&
                selfTargetList.empty() && enemyTargetList.empty() && !checkInfo_) {
                s.AddZeros(restZeros_);
                return;
            }
        }
        lists();
        s.Label("warRoleId");
        s.Add(static_cast<uint64_t>(warRoleId.size()));
        for (const int32_t r : warRoleId) s.Add(r);
        s.Label("shieldCallbacks_");
        // Only the number of callbacks counts, not their IDs.
        s.Add(static_cast<uint64_t>(shieldCallbacks_.size()));
        for (const auto* list : {&selfTargetList, &enemyTargetList}) {
            s.Label(list == &selfTargetList ? "selfTargetList" : "enemyTargetList");
            s.Add(static_cast<uint64_t>(list->size()));
            for (const UnitHandle& u : *list) {
                // Index and serial go in together, so another unit that later has the same index
                // gives a different hash.
                s.Add(u.roleIndex);
                s.Add(u.serial);
            }
        }
        s.Label("checkInfo_");
        s.Add(checkInfo_.has_value());
        // The units of the event enter by role index and not by pointer, because addresses differ
        // from one run of the program to the next.
        if (checkInfo_) {
            s.Label("self_.handle.roleIndex");
            s.Add(self_.handle.roleIndex);
            s.Label("attackee_.handle.roleIndex");
            s.Add(attackee_.handle.roleIndex);
            s.Label("attacker_.handle.roleIndex");
            s.Add(attacker_.handle.roleIndex);
            s.Label("checkInfo_.SkillId");
            s.Add(checkInfo_->SkillId);
            s.Label("checkInfo_.DamageValue");
            s.Add(checkInfo_->DamageValue);
        }
    };
    // A tapped hasher gets the long form, with the attribute set and the lists walked under their
    // names. Otherwise the set enters as one folded value.
    if (h.Tapped()) {
        rest(
            h,
            [&] {
                const StateHasher::Named part(h, "Attrib");
                Attrib->Hash(h);
            },
            [&] {
                const StateHasher::Named part(h, "State");
                State.HashLists(h);
            });
        return;
    }
    StateHasher::Run run(h);
    rest(
        run, [&] { run.Add(Attrib->FoldedHash()); },
        [&] {
            run.Add(static_cast<uint64_t>(State.NoBanSkills.size()));
            for (const int32_t id : State.NoBanSkills) run.Add(id);
        });
}

}  // namespace naval
