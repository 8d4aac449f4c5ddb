// The action state machine's timeline, link rules, switching and
// queries. The event dispatch is in ActionStatusEvents.cpp. Nothing here
// allocates in the common path: log lines only for side actions, hit-reaction
// links, missing ids and the role's log switch.

#include "battle/actions/units/ActionStatus.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>

#include "battle/actions/ActionManager.h"
#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/StateHasher.h"
#include "math/StateMix.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {

// State common to every ActionStatus: the two replaceable hooks and the cached public file and
// group. The two pointers point into whatever file the lookup returned, so they are valid only as
// long as that lookup is in place.
struct Shared {
    ActionStatus::ActionFileLookup lookup;
    ActionStatus::HitDefineHook hitDefine;
    const TAction::UnitActionInfo* publicUnitAction = nullptr;
    const TAction::ActionGroup* publicGroup = nullptr;
};

// Built on first use, so a hook can be set from another file's static initialiser without
// depending on initialisation order.
Shared& S() {
    static Shared shared;
    return shared;
}

// A lookup that has been set replaces ActionManager completely; a null from it is not retried
// there.
const TAction::UnitActionInfo* FindFile(int32_t unitId) {
    return S().lookup ? S().lookup(unitId) : ActionManager::Instance().GetUnitActionInfo(unitId);
}

// Negative times in a damaged file count as 0.
int32_t AnimTime(const TAction::Action& a) {
    return std::max(a.animTime, 0);
}
int32_t PoseTime(const TAction::Action& a) {
    return std::max(a.poseTime, 0);
}

// The modulo keeps the shift below the width of the type: rule 31 uses the top bit and rule 32
// uses bit 0 again.
uint32_t Bit(size_t i) {
    return uint32_t{1} << (i % 32);
}

// A 64-bit intermediate narrowed back to int32, saturating instead of wrapping.
int32_t Narrow(int64_t v) {
    // The callers multiply and add in 64 bits, so the overflow is still visible here and can be
    // clamped.
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace

ActionStatus::ActionStatus(Unit* owner) : self(owner) {}

// Effects still listed stay with the scene, which may be gone already.
ActionStatus::~ActionStatus() = default;

// ---- Shared public group -----------------------------------------------------

const TAction::UnitActionInfo* ActionStatus::PublicUnitAction() {
    Shared& s = S();
    // The public file is looked up as unit 1. A null result is not kept, so later calls look it up
    // again until one succeeds.
    if (s.publicUnitAction == nullptr) s.publicUnitAction = FindFile(1);
    return s.publicUnitAction;
}

const TAction::ActionGroup* ActionStatus::PublicGroup() {
    Shared& s = S();
    const TAction::UnitActionInfo* file = PublicUnitAction();
    // Group 0 of the public file, kept after the first hit. It is the fallback of
    // ChangeActionGroup and the second place GetNextAction searches.
    if (file != nullptr && s.publicGroup == nullptr) s.publicGroup = file->GetActionGroup(0);
    return s.publicGroup;
}

// Both cached pointers are dropped with the old lookup, since they point into its files. Objects
// that already play an action keep their own group and action pointers, so those files must
// outlive them or the groups must be changed again.
void ActionStatus::SetActionFileLookup(ActionFileLookup lookup) {
    Shared& s = S();
    s.lookup = std::move(lookup);
    s.publicUnitAction = nullptr;
    s.publicGroup = nullptr;
}

void ActionStatus::SetHitDefineHook(HitDefineHook hook) {
    S().hitDefine = std::move(hook);
}

// With a hook set, its answer is the result and HitDefinitionManager is not asked. Otherwise
// success means that the manager returned an object.
bool ActionStatus::CreateHitDefine(const TAction::AttackDef& attackDef) {
    const HitDefineHook& hook = S().hitDefine;
    if (hook) return hook(*this, attackDef);
    return HitDefinitionManager::Instance().Create(attackDef, self, skillItem, AmmunitionOwner) != nullptr;
}

bool ActionStatus::LogSwitch() const {
    return self != nullptr && self->WarRole() != nullptr && self->WarRole()->ShowLog();
}

// ---- [Timeline] ---------------------------------------------------------------

void ActionStatus::FixedUpdate(FInt dt) {
    // A group change still pending is done before time moves, so this tick already plays the new
    // group's action.
    if (changeGroup && self != nullptr) ChangeActionGroup(self->actionGroup);
    // The scale also shortens or stretches a running hit stop, because TickAction subtracts the
    // same scaled time from straightTime.
    if (actionScale != FInt::One) dt = dt * actionScale;
    if (_currentAction != nullptr || straightTime > FInt::Zero) {
        // dt comes in seconds and the timeline counts milliseconds.
        TickAction(dt * FInt(1000));
        if (thisActionIsFinished) ProcessTickFinish(0);
    }
}

// Turns milliseconds into the key scale of the action files: 0 to 100 over the animation phase,
// 100 to 200 over the pose phase. With 400 ms of animation and 200 ms of pose, 100 ms is key 25,
// 500 ms is key 150, and 600 ms or later is key 200.
int32_t ActionStatus::GetNextKey(int64_t t) const {
    if (_currentAction == nullptr) return -1;
    const int64_t anim = AnimTime(*_currentAction);
    const int64_t pose = PoseTime(*_currentAction);
    // An empty animation phase is complete from time 0 on (no division by zero).
    if (t <= anim) return anim == 0 ? 100 : static_cast<int32_t>(t * 100 / anim);
    // Reached only with t past the animation but before the end, so pose is above 0 here and the
    // division is defined.
    if (t < anim + pose) return static_cast<int32_t>(100 + (t - anim) * 100 / pose);
    return 200;
}

// The inverse of GetNextKey: with phases of 400 and 200 ms, key 150 gives 500 ms. Both directions
// round down, so a round trip can lose a key: in a 250 ms animation key 33 is 82 ms, and 82 ms is
// key 32.
int32_t ActionStatus::KeyToTime(int32_t key) const {
    if (_currentAction == nullptr) return 0;
    const int64_t anim = AnimTime(*_currentAction);
    const int64_t pose = PoseTime(*_currentAction);
    if (key <= 100) return Narrow(int64_t{key} * anim / 100);
    return Narrow(anim + (int64_t{key} - 100) * pose / 100);
}

// One step of d milliseconds: hit stop first, then a queued link, then events, then interrupt
// rules, and only after these the new time and key are stored. A step that switches or queues a
// link returns before storing them.
void ActionStatus::TickAction(FInt d) {
    if (_currentAction == nullptr) return;
    // Hit stop: the tick that ends it does not advance the timeline either.
    if (straightTime > FInt::Zero) {
        straightTime = straightTime - d;
        return;
    }
    int32_t ms = d.ToInt();
    // A queued link that is due takes the whole step: ChangeAction has already played the new
    // action for the time left over, so going on here would advance it twice.
    if (queuedInterrupt != nullptr && ProcessQueuedAction(ms)) return;
    thisActionIsFinished = false;
    const int64_t total = int64_t{AnimTime(*_currentAction)} + PoseTime(*_currentAction);
    // The comparison is strict, so an action that lands exactly on its end is finished by the next
    // step. At 590 of 600 ms a 33 ms step is cut to 10 ms and sets the flag, on which FixedUpdate
    // starts the following action.
    if (total < int64_t{actionTime} + ms) {
        ms = Narrow(std::max<int64_t>(total - actionTime, 0));
        d = FInt(ms);
        thisActionIsFinished = true;
    }
    const int32_t nextKey = GetNextKey(int64_t{actionTime} + ms);
    // Events and rules are placed by key, so a step too short to reach the next key has nothing to
    // fire and only adds time.
    if (actionKey < nextKey) {
        // Reset raises changeSerial_ on a switch. Comparing the serial also catches an action that
        // restarts itself, which comparing _currentAction would miss.
        const uint64_t serial = changeSerial_;
        const TAction::Action* ticking = _currentAction;
        ProcessEventList(actionKey, nextKey, d);
        // An event that started another action (a script command's handler) ends this tick.
        if (serial != changeSerial_) return;
        // True also when a link was merely queued. The time and key then stay where they were for
        // this step, and firedKey_ stops the next step from firing the same events again.
        if (ProcessActionInterruptList(actionKey, nextKey)) return;
        // Holds for the step that carries the key from below 100 to 100 or more, and only for
        // actions that have a pose phase.
        if (PoseTime(*ticking) > 0 && nextKey >= 100 && actionKey <= 99) self->OnEnterPoseTime();
    }
    actionTime = Narrow(int64_t{actionTime} + ms);
    actionKey = nextKey;
    ProcessLash(d);
}

// Switches when the connect time lies in this step, and hands the overshoot to the new action as
// its start time. With the connect time at 200 ms, a step from 190 to 223 ms starts the next
// action 23 ms in.
bool ActionStatus::ProcessQueuedAction(int32_t ms) {
    const TAction::ActionInterrupt* rule = queuedInterrupt;
    const int32_t c = KeyToTime(rule->connectTime);
    const int64_t end = int64_t{actionTime} + ms;
    // The interval excludes its start, so a connect time of 0 needs its own test while the action
    // is still at time 0.
    if ((actionTime == 0 && c == 0) || (actionTime < c && c <= end)) {
        ChangeAction(actionGroup_, rule->actionCache, Narrow(end - c));
        // ChangeAction returns without a Reset when the index selects nothing or the action runs
        // beside the current one, so the queue is emptied here as well.
        queuedInterrupt = nullptr;
        return true;
    }
    return false;
}

void ActionStatus::ProcessEventList(int32_t from, int32_t to, FInt d) {
    const auto& events = _currentAction->events;
    // eventIndex counts the events fired in this action and is not a position in the list. Once it
    // reaches the list's size nothing is left to fire.
    if (events.empty() || eventIndex >= static_cast<int32_t>(events.size())) return;
    // Keys up to firedKey_ have fired already (a tick that queued a link fired them).
    const int32_t lo = std::max(from, firedKey_);
    if (lo >= to) return;
    FireEvents(lo, to, d);
}

// Fires events with a trigger key above lo and up to and including to. Reset sets the keys to -1,
// which lets an event at key 0 fire on the first step. The whole list is scanned, so it need not
// be sorted by key; events due together fire in list order.
void ActionStatus::FireEvents(int32_t lo, int32_t to, FInt d) {
    const auto& events = _currentAction->events;
    const uint64_t serial = changeSerial_;
    for (const auto& e : events) {
        if (!e || !(lo < e->triggerTime && e->triggerTime <= to)) continue;
        TriggerEvent(*e, d);
        if (serial != changeSerial_) return;  // another action started: its events are its own
        // Counted after the serial check, since Reset has already set eventIndex to 0 for an
        // action that the event started.
        ++eventIndex;
    }
    firedKey_ = to;
}

// Returns true when a rule switched the action or queued a link. While a link is queued no other
// rule is tried, so the first one to match keeps its place.
bool ActionStatus::ProcessActionInterruptList(int32_t from, int32_t to) {
    if (queuedInterrupt != nullptr) return false;
    const auto& rules = _currentAction->actionInterrupts;
    if (rules.empty()) return false;
    uint32_t enabled = static_cast<uint32_t>(actionInterruptEnabled);
    // The notes belong to one start of an action; a new serial means they describe an earlier one.
    if (rulesNotedAt_ != changeSerial_) NoteInterruptRules();
    // The walk is skipped when no switch key can lie in the step and no enabled rule has a
    // condition to test. With switch keys 30 and 80, the steps 0 to 20 and 80 to 90 are skipped,
    // but 20 to 35 is walked.
    if ((to < firstSwitchKey_ || from >= lastSwitchKey_) && (enabled & conditionBits_) == 0) return false;
    return WalkInterruptRules(from, to);
}

bool ActionStatus::WalkInterruptRules(int32_t from, int32_t to) {
    const auto& rules = _currentAction->actionInterrupts;
    uint32_t enabled = static_cast<uint32_t>(actionInterruptEnabled);
    for (size_t i = 0; i < rules.size(); ++i) {
        const TAction::ActionInterrupt* rule = rules[i].get();
        if (rule == nullptr) continue;
        const uint32_t bit = Bit(i);
        // Begin 0 and end 200 are not switch points: a rule open from the start gets its bit from
        // its enabled flag in Reset. Begin is applied before end, so a window of 30 to 40 crossed
        // by one step from 25 to 45 ends up closed and its rule is not tried.
        if (from < rule->enableBegin && rule->enableBegin <= to && rule->enableBegin != 0) enabled |= bit;
        if (from < rule->enableEnd && rule->enableEnd <= to && rule->enableEnd != 200) enabled &= ~bit;
        // Stored before LinkAction, because a switch makes Reset write the new action's bits to
        // this field and a later store would overwrite them.
        actionInterruptEnabled = static_cast<int32_t>(enabled);
        if ((enabled & bit) != 0 && rule->conditionInterrupte && ProcessActionInterrupt(*rule) &&
            LinkAction(*rule))
            return true;
    }
    return false;
}

// Collects the lowest and highest switch key and the bits of the rules with conditions, for the
// quick test in ProcessActionInterruptList. Windows of 0 to 80 and 30 to 200 give 30 and 80.
// Without switch keys the start values remain, and they rule out every step.
void ActionStatus::NoteInterruptRules() {
    rulesNotedAt_ = changeSerial_;
    firstSwitchKey_ = std::numeric_limits<int32_t>::max();
    lastSwitchKey_ = std::numeric_limits<int32_t>::min();
    conditionBits_ = 0;
    const auto& rules = _currentAction->actionInterrupts;
    const auto note = [this](int32_t key) {
        firstSwitchKey_ = std::min(firstSwitchKey_, key);
        lastSwitchKey_ = std::max(lastSwitchKey_, key);
    };
    for (size_t i = 0; i < rules.size(); ++i) {
        const TAction::ActionInterrupt* rule = rules[i].get();
        if (rule == nullptr) continue;
        if (rule->enableBegin != 0) note(rule->enableBegin);
        if (rule->enableEnd != 200) note(rule->enableEnd);
        if (rule->conditionInterrupte) conditionBits_ |= Bit(i);
    }
}

bool ActionStatus::ProcessActionInterrupt(const TAction::ActionInterrupt& rule) const {
    // A rule that wants all its conditions and an input as well cannot be met by the unit's state
    // alone, so the timeline does not link it.
    if (rule.checkAllCondition && rule.checkInput1) return false;
    return CheckActionInterrupt(rule);
}

bool ActionStatus::CheckActionInterrupt(const TAction::ActionInterrupt& rule) const {
    const bool ground = self->onGround;
    const bool wall = self->onTouchWall;
    const bool highest = self->onHighest;
    const bool dead = self->dead;
    // With checkAllCondition the flags that are set must all hold, and a rule with none set
    // passes. Otherwise one match is enough, and a rule with none set fails.
    if (rule.checkAllCondition) {
        if (rule.touchGround && !ground) return false;
        if (rule.touchWall && !wall) return false;
        if (rule.reachHighest && !highest) return false;
        if (rule.unitDead && !dead) return false;
        if (rule.hitTarget && self->hitTarget == nullptr) return false;
        return true;
    }
    return (rule.touchGround && ground) || (rule.touchWall && wall) || (rule.reachHighest && highest) ||
           (rule.unitDead && dead) || rule.senseTarget;
}

// Mode 0 switches at once. Mode 1 waits for the connect time, or switches at once when that has
// passed. Other modes are refused, and the walk goes on to the next rule.
bool ActionStatus::LinkAction(const TAction::ActionInterrupt& rule) {
    if (rule.connectMode != 0 && rule.connectMode != 1) return false;
    if (rule.connectMode == 1 && (_currentAction == nullptr || actionTime < KeyToTime(rule.connectTime))) {
        // Points into the current action's rule list, which is why Reset clears it when another
        // action starts.
        queuedInterrupt = &rule;
        return true;
    }
    queuedInterrupt = nullptr;
    // actionCache is an index into the group being played, which may be the public one, so
    // actionGroup_ is passed and not group.
    ChangeAction(actionGroup_, rule.actionCache, 0);
    return true;
}

void ActionStatus::ProcessTickFinish(int32_t startTime) {
    if (_currentAction == nullptr) return;
    const TAction::ActionGroup* in = actionGroup_;
    // The index counts in the group the action came from, so next and in have to be changed
    // together.
    int32_t next = _currentAction->nextActionCache;
    if (self->dead && self->subType != UnitSubType::Base && group != nullptr) {
        // The last-action rule is kept here on purpose: a normalDeath that names no action
        // passes into the group's last action.
        const int32_t death = group->GetActionIdx(group->normalDeath);
        // The same index in the public group is a different action, hence the group is compared
        // too. A death action that ends follows its own next action instead of starting over.
        const bool endingIsDeath = actionGroup_ == group && death == _currentAction->actionCache;
        if (!endingIsDeath) {
            next = death;
            in = group;
        }
    }
    ChangeAction(in, next, startTime);
}

// ---- [Switching] ----------------------------------------------------------------

void ActionStatus::ChangeActionGroup(int32_t groupNumber) {
    changeGroup = true;
    const TAction::UnitActionInfo* file = self != nullptr ? FindFile(self->unitID) : nullptr;
    const TAction::ActionGroup* found = file != nullptr ? file->GetActionGroup(groupNumber) : nullptr;
    // Files do not change during a run: a missing file or group is not retried.
    changeGroup = false;
    // Stays true when the public group steps in: it records that the unit's own group was not
    // found.
    groupFailed_ = found == nullptr;
    if (found == nullptr) {
        // A missing or undecodable file was logged by ActionManager already.
        if (file != nullptr)
            Debug::LogWarning("单位[" + std::to_string(self->unitID) + "]的动作文件没有动作组[" +
                              std::to_string(groupNumber) + "]，改用公共动作组");
        found = PublicGroup();
        if (found == nullptr) {
            Debug::LogError("单位[" + std::to_string(self != nullptr ? self->unitID.get() : 0) +
                            "]没有可用的动作组");
            return;
        }
    }
    group = found;
    // Raised here too, because ChangeAction can return without a switch while group has already
    // changed, and Hash would then keep the old group's values.
    ++playWritten_;
    ChangeAction(normalAction, 0);
}

const TAction::Action* ActionStatus::GetNextAction(std::string_view actionId) {
    const TAction::ActionGroup* from = nullptr;
    return GetNextAction(actionId, from);
}

// The unit's own group is searched before the public one, so a unit can override a public action
// by its id. from receives the group of the hit, which later gives the action's indexes their
// meaning. Without an own group the result is null and the public group is not tried.
const TAction::Action* ActionStatus::GetNextAction(std::string_view actionId,
                                                   const TAction::ActionGroup*& from) {
    const TAction::ActionGroup* pub = PublicGroup();
    from = nullptr;
    if (group == nullptr) return nullptr;
    if (const TAction::Action* a = group->GetAction(actionId)) {
        from = group;
        return a;
    }
    if (pub != nullptr) {
        if (const TAction::Action* a = pub->GetAction(actionId)) {
            from = pub;
            return a;
        }
    }
    Debug::LogWarning("当前动作ID" + std::string(actionId) + "不存在");
    return nullptr;
}

void ActionStatus::ChangeAction(std::string_view actionId, int32_t startTime) {
    if (LogSwitch()) {
        const GameObject* go = self->UScenode();
        Debug::Log("[" + (go != nullptr ? go->name() : std::string()) + "]--准备切换动作到[" +
                   std::string(actionId) + "]");
    }
    const TAction::ActionGroup* from = nullptr;
    const TAction::Action* a = GetNextAction(actionId, from);
    ProcessChangeAction(a, from, startTime, nullptr);
}

// The input is used only by an action that runs beside the current one; an ordinary switch ignores
// it.
void ActionStatus::ChangeAction(std::string_view actionId, int32_t startTime, const InputData* input) {
    const TAction::ActionGroup* from = nullptr;
    const TAction::Action* a = GetNextAction(actionId, from);
    ProcessChangeAction(a, from, startTime, input);
}

void ActionStatus::ChangeAction(int32_t index, int32_t startTime) {
    // The index is taken in the group being played, and in the unit's own group before anything
    // has played.
    ChangeAction(actionGroup_ != nullptr ? actionGroup_ : group, index, startTime);
}

void ActionStatus::ChangeAction(const TAction::ActionGroup* in, int32_t index, int32_t startTime) {
    // A negative or too large index selects nothing, and the switch is ignored.
    const TAction::Action* a = in != nullptr ? in->GetAction(index) : nullptr;
    ProcessChangeAction(a, in, startTime, nullptr);
}

// Every ChangeAction overload ends here. A null action leaves the current one running, and one
// with influence off runs beside it without touching the timeline.
void ActionStatus::ProcessChangeAction(const TAction::Action* action, const TAction::ActionGroup* from,
                                       int32_t startTime, const InputData* input) {
    if (action == nullptr) return;
    if (!action->influence) {
        Debug::Log("同时执行其他技能逻辑,id= " + action->id.str());
        ProcessInfluence(*action, input);
        return;
    }
    if (action->resetVelocity) velocity = Vector2d::zero();
    // The action and its group are set before Reset, which reads both.
    _currentAction = action;
    actionGroup_ = from != nullptr ? from : group;
    ++playWritten_;
    Reset();
    // Plays the first startTime milliseconds through the normal step, so events and rules in that
    // stretch take effect. One of them can switch again, which is why the code below looks at
    // _currentAction and not at the parameter.
    if (startTime > 0) TickAction(FInt(startTime));
    if (_currentAction != nullptr && _currentAction->id == "N0010") {
        const FInt baseSpeed =
            self->GetAttribValue(AttribType::Base, AttributeTarget::MoveSpeed, ValueType::Final);
        const FInt curSpeed =
            self->GetAttribValue(AttribType::Current, AttributeTarget::MoveSpeed, ValueType::Final);
        // Has to come after Reset, which sets the scale back to one. A base speed of 5 and a
        // current speed of 4 play the action at 0.8; a base speed of 0 keeps the normal rate.
        actionScale = baseSpeed == FInt::Zero ? FInt::One : curSpeed / baseSpeed;
    }
    if (_currentAction != nullptr) self->ToPlayAnim(_currentAction, actionScale->ToFloat());
}

void ActionStatus::Reset() {
    // Raised before the early return, so that a caller in the middle of a step notices the switch
    // in that case too.
    ++changeSerial_;
    const TAction::Action* a = _currentAction;
    // The unit's own group carries its size and defaults, also for a fallback action.
    const TAction::ActionGroup* g = group != nullptr ? group : actionGroup_;
    if (a == nullptr || g == nullptr) return;
    eventIndex = 0;
    actionTime = 0;
    // Key -1 lies before the timeline, so the first step also covers events and rules at key 0.
    actionKey = -1;
    firedKey_ = -1;
    actionScale = FInt::One;
    actionInterruptEnabled = 0;
    queuedInterrupt = nullptr;
    canHurt = a->camHurt;
    rotateOnHit = g->rotateOnHit;
    self->ClearFlags();
    // The action's ratios are in ten-thousandths of the group's size: a width of 200 with a ratio
    // of 5000 gives 100. The product is formed in 64 bits because it can exceed 32.
    bounding = Vector3d(FInt(Narrow(int64_t{a->boundingWidthRadio} * g->boundingWidth / 10000)),
                        FInt(Narrow(int64_t{g->boundingHeight} * a->boundingHeightRadio / 10000)),
                        FInt(Narrow(int64_t{g->boundingLength} * a->boundingLengthRadio / 10000)));
    // 0 keeps the group's setting, 1 turns it on and other values turn it off.
    if (a->rotateOnHit != 0) rotateOnHit = a->rotateOnHit == 1;
    // Level 0 in the file stands for the group's default level.
    actionLevel = a->actionLevel != 0 ? a->actionLevel : g->defaultActionLevel;
    // The shift of the file's language: the count taken modulo 32.
    heightState = static_cast<int32_t>(uint32_t{1} << (static_cast<uint32_t>(a->heightStatus) & 31u));
    uint32_t enabled = 0;
    for (size_t i = 0; i < a->actionInterrupts.size(); ++i) {
        const TAction::ActionInterrupt* rule = a->actionInterrupts[i].get();
        if (rule != nullptr && rule->enabled) enabled |= Bit(i);
    }
    actionInterruptEnabled = static_cast<int32_t>(enabled);
    // An action whose id begins with N, such as N0010, drops the skill item, so hits it creates
    // later carry no skill.
    if (!a->id.str().empty() && a->id.str()[0] == 'N') skillItem = nullptr;
    ClearActionEffects();
}

// ---- [Queries] ----------------------------------------------------------------------

bool ActionStatus::CompareActionLevel(std::string_view actionId) const {
    // The last-action rule is kept here on purpose: a missing id compares with the group's last action.
    const TAction::Action* candidate =
        group != nullptr ? group->GetAction(group->GetActionIdx(actionId)) : nullptr;
    if (candidate == nullptr) return _currentAction == nullptr;
    if (_currentAction == nullptr) return true;
    // Equal levels may replace each other and -1 passes against anything: with level 3 playing, 3
    // and -1 pass and 2 does not. These are the file's levels, without the group default that
    // Reset fills in for 0.
    return candidate->actionLevel >= _currentAction->actionLevel || candidate->actionLevel == -1;
}

bool ActionStatus::ActionInfluence(std::string_view actionId) {
    const TAction::Action* a = GetNextAction(actionId);
    // A missing id counts as influencing; GetNextAction has logged it where a group is set.
    return !(a != nullptr && !a->influence);
}

void ActionStatus::SetStraightTime(int32_t time, bool) {
    // The hit stop is passed on to the owner's timeline as well. The comparison with this prevents
    // endless recursion when the owner's status is this object.
    if (AmmunitionOwner != nullptr && AmmunitionOwner->GetActionStatus() != nullptr &&
        AmmunitionOwner->GetActionStatus() != this)
        AmmunitionOwner->GetActionStatus()->SetStraightTime(time, false);
    // In milliseconds, replacing what was left of an earlier hit stop rather than adding to it.
    straightTime = FInt(time);
    if (time > 0) self->BeginStaight();
}

bool ActionStatus::OnHit(const TAction::AttackDef& attackDef, bool ranged) {
    // The result is used as a bit number in a rule's hurtType: result 3 matches when the bit of
    // value 8 is set. The range test in the loop keeps the shift defined.
    const int32_t hitResult = static_cast<int32_t>(attackDef.hitResult);
    if (_currentAction != nullptr) {
        const auto& rules = _currentAction->actionInterrupts;
        const uint32_t enabled = static_cast<uint32_t>(actionInterruptEnabled);
        for (size_t i = 0; i < rules.size(); ++i) {
            const TAction::ActionInterrupt* rule = rules[i].get();
            if (rule == nullptr || (enabled & Bit(i)) == 0 || !rule->hurted) continue;
            if (hitResult < 0 || hitResult > 31 ||
                ((static_cast<uint32_t>(rule->hurtType) >> hitResult) & 1u) == 0)
                continue;
            if (rule->remoteOnly && !ranged) continue;
            // The first matching rule decides, and the loop must end here because the link may
            // have replaced the current action.
            LinkAction(*rule);
            Debug::Log("OnHit Link Action: " + rule->actionID.str());
            return true;
        }
    }
    // Without a matching rule, 0 counts as handled with no reaction, and 1 to 5 play the group's
    // normalHit if it names one. Other results return false and leave the hit to the caller.
    if (hitResult == 0) return true;
    if (hitResult >= 1 && hitResult <= 5) {
        if (group != nullptr && !group->normalHit.IsNullOrEmpty()) ChangeAction(group->normalHit, 0);
        return true;
    }
    return false;
}

// ---- Hash ---------------------------------------------------------------------------

namespace {

// The sinks of the timeline's steady walk (ActionStatus::Hash): the whole walk, as the dump
// lists it, and the terms of the seldom-changing fields, each at its place, where the progress
// only moves the key.
struct WholeSteadyWalk {
    StateHasher& h;
    void Label(const char* label) { h.Label(label); }
    template <class T>
    void Add(const T& v) {
        h.Add(v);
    }
    template <class T>
    void Progress(T v) {
        h.Add(v);
    }
};
struct SeldomSteadyTerms {
    statemix::Mix m;
    void Label(const char*) {}
    template <class T>
    void Add(T v) {
        m.Add(StateHasher::Bits(v));
    }
    void Add(const Vector2d& v) {
        // Two terms, as the vector stands for two of the 19 values that FoldOf counts.
        m.Add(StateHasher::Bits(v.x));
        m.Add(StateHasher::Bits(v.y));
    }
    template <class T>
    void Progress(T) {
        // Skips the place without adding a term, so the values after it keep the keys they have in
        // the whole walk.
        m.key_ += statemix::Step;
    }
};
// Walked again when a logged change lies in the run: the sum of its terms.
struct SeldomTerms {
    template <class Walk>
    uint64_t Get(const Walk& walk, MemberBytes) const {
        SeldomSteadyTerms terms;
        walk(terms);
        return terms.m.sum_;
    }
};

}  // namespace

uint64_t ActionStatus::FoldOf(uint64_t seldom, const Progress& p) {
    // The progress at its places (the third and the sixth to eighth of 19 values); a place that
    // does not match the walk shows as a stale fold in the check.
    using statemix::Seed, statemix::Step;
    // The fold is a plain sum of terms, so the progress can be added after the seldom-changing
    // part. A value added to or removed from the steady walk in Hash means correcting these place
    // numbers and the total of 19.
    const uint64_t sum = seldom + statemix::Term(StateHasher::Bits(p.firedKey), Seed + 3 * Step) +
                         statemix::Term(StateHasher::Bits(p.eventIndex), Seed + 6 * Step) +
                         statemix::Term(StateHasher::Bits(p.interruptEnabled), Seed + 7 * Step) +
                         statemix::Term(StateHasher::Bits(p.finished), Seed + 8 * Step);
    return statemix::Finish(sum, Seed + 19 * Step);
}

void ActionStatus::Hash(StateHasher& h) const {
    // The fields a frame seldom changes and the progress, folded as one hash: its walk in order,
    // the progress at its places. The dump and the check of folds walk it all; the hash keeps
    // what the seldom-changing fields add (their terms, summed) under the log of their changes,
    // and the fold with the progress's terms at their places while the sum and the progress stay.
    const auto steady = [this](auto& s) {
        s.Label("changeGroup");
        s.Add(changeGroup.get());
        s.Label("groupFailed_");
        s.Add(groupFailed_.get());
        s.Label("firedKey_");
        s.Progress(firedKey_);
        s.Label("actionScale");
        s.Add(actionScale.get());
        s.Label("straightTime");
        s.Add(straightTime.get());
        s.Label("eventIndex");
        s.Progress(eventIndex);
        s.Label("actionInterruptEnabled");
        s.Progress(actionInterruptEnabled);
        s.Label("thisActionIsFinished");
        s.Progress(thisActionIsFinished);
        s.Label("canHurt");
        s.Add(canHurt.get());
        s.Label("rotateOnHit");
        s.Add(rotateOnHit.get());
        s.Label("actionLevel");
        s.Add(actionLevel.get());
        s.Label("heightState");
        s.Add(heightState.get());
        s.Label("bounding.x");
        s.Add(bounding->x);
        s.Label("bounding.y");
        s.Add(bounding->y);
        s.Label("bounding.z");
        s.Add(bounding->z);
        s.Label("lashTime");
        s.Add(lashTime.get());
        s.Label("skillItem");
        // Only whether there is a skill item is hashed, since a pointer's value differs between
        // runs.
        s.Add(skillItem.get() != nullptr);
        s.Label("velocity");
        s.Add(velocity.get());
    };
    const auto walk = [&steady](StateHasher& f) {
        WholeSteadyWalk whole{f};
        steady(whole);
    };
    const uint64_t seldom = steadyRun_.Get(h, SeldomTerms{}, steady,
                                           MemberRunOf<&ActionStatus::bounding, &ActionStatus::groupFailed_>(*this));
    const Progress progress{firedKey_, eventIndex, actionInterruptEnabled, thisActionIsFinished};
    uint64_t fold = keptFold_;
    // While both the sum and the progress are unchanged, the fold of the last call is used again.
    if (seldom != keptSeldom_ || std::memcmp(&progress, &keptProgress_, sizeof progress) != 0) [[unlikely]] {
        fold = FoldOf(seldom, progress);
        // The three kept values belong together: a fold stored without its sum and progress would
        // be taken for a match later.
        if (!h.Tapped()) {
            keptSeldom_ = seldom;
            keptProgress_ = progress;
            keptFold_ = fold;
        }
    }
    h.AddFolded(fold, walk);
    // What a frame may change, one walk for the dump and, untapped, mixed in registers.
    // The group and action played, kept while neither moved (the records they read are the
    // battle's read-only action files).
    h.AddKeptRun(keptPlay_, playWritten_, [this](StateHasher& r) {
        StateHasher::OneWalk(r, [this](auto& s) {
            s.Label("group");
            s.Add(group != nullptr ? group->groupID : -1);
            s.Label("publicGroup");
            s.Add(actionGroup_ != nullptr && actionGroup_ != group);  // playing from the public group
            s.Label("_currentAction");
            s.Add(_currentAction != nullptr ? std::string_view(_currentAction->id)
                                            : std::string_view("<none>"));
            s.Label("_currentAction.actionCache");
            s.Add(_currentAction != nullptr ? _currentAction->actionCache : -1);
        });
    });
    const auto current = [this](auto& s) {
        s.Label("actionTime");
        s.Add(actionTime);
        s.Label("actionKey");
        s.Add(actionKey);
        // The queued rule is hashed as its index in the rule list, which is the same in every run,
        // unlike its address. -1 means that nothing is queued.
        int32_t queued = -1;
        if (queuedInterrupt != nullptr && _currentAction != nullptr) {
            const auto& rules = _currentAction->actionInterrupts;
            for (size_t i = 0; i < rules.size(); ++i)
                if (rules[i].get() == queuedInterrupt) queued = static_cast<int32_t>(i);
        }
        s.Label("queuedInterrupt");
        s.Add(queued);
    };
    StateHasher::OneWalk(h, current);
}

}  // namespace naval
