#pragma once

// The action state machine of a unit: it plays the
// actions of the unit's action file one at a time on a timeline of integer
// milliseconds, fires their timeline events, follows their link rules,
// freezes during hit stops and exposes what hit volumes read.
//
// Index
//   [Timeline]  FixedUpdate, TickAction, keys, event window, link rules
//   [Switching] ChangeAction variants, Reset, ChangeActionGroup, GetNextAction
//   [Queries]   CompareActionLevel, ActionInfluence, SetStraightTime, OnHit
//   [Events]    TriggerEvent (ActionStatusEvents.cpp): the event table, velocity,
//               heading, script commands, attack starts, effects, side actions
//
// Sound forms chosen where the plain rules would fail:
//   - A missing or undecodable action file, or a file without the unit's group,
//     puts the unit on the public group (group 0 of unit 1) once; the group
//     change is not retried every step.
//   - Every action remembers the group it was found in: an action taken from
//     the public group follows its links, default link and interrupts there.
//   - Events fired in a tick that queued a link do not fire again in the next.
//   - animTime 0 gives no division by zero (key 100 from time 0 on).
//   - ExeScript runs only the commands of a closed table.

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "battle/actions/records/ActionRecords.h"
#include "battle/common/StateHasher.h"
#include "battle/common/SteadyField.h"
#include "math/FInt.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"
#include "platform/engine/TemplatePool.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class GameObject;
class SkillItem;
class StateHasher;
class Unit;
struct InputData;

class ActionStatus : public RecycledStorage<ActionStatus> {
  public:
    // What looks action files up; the default asks ActionManager's cache.
    using ActionFileLookup = std::function<const TAction::UnitActionInfo*(int32_t unitId)>;
    // Takes an attack definition in place of the hit volumes (tests); returns whether it was taken.
    using HitDefineHook = std::function<bool(ActionStatus& status, const TAction::AttackDef& def)>;

    explicit ActionStatus(Unit* owner);
    ~ActionStatus();
    ActionStatus(const ActionStatus&) = delete;
    ActionStatus& operator=(const ActionStatus&) = delete;

    // The action file of unit 1 and its group 0, shared by every unit, found on first use.
    static const TAction::UnitActionInfo* PublicUnitAction();
    static const TAction::ActionGroup* PublicGroup();
    // Forgets them and installs a lookup (empty: ActionManager). Tests and tools.
    static void SetActionFileLookup(ActionFileLookup lookup);
    static void SetHitDefineHook(HitDefineHook hook);

    // ---- [Timeline]
    // One lockstep step of dt seconds.
    void FixedUpdate(FInt dt);
    // Once per rendered frame; nothing.
    void Update(FInt) {}

    // ---- [Switching]
    void ChangeActionGroup(int32_t groupNumber);
    // With the log line behind the role's log switch.
    void ChangeAction(std::string_view actionId, int32_t startTime);
    void ChangeAction(std::string_view actionId, int32_t startTime, const InputData* input);
    // By index in the group of the current action (the unit's group when none plays).
    void ChangeAction(int32_t index, int32_t startTime);
    // By index in a given group.
    void ChangeAction(const TAction::ActionGroup* in, int32_t index, int32_t startTime);
    // The unit's group's action of that id, else the public group's; null (and a warning) for none.
    const TAction::Action* GetNextAction(std::string_view actionId);
    // The same, telling which group it came from.
    const TAction::Action* GetNextAction(std::string_view actionId, const TAction::ActionGroup*& from);

    // ---- [Queries]
    bool CompareActionLevel(std::string_view actionId) const;
    bool ActionInfluence(std::string_view actionId);
    void SetStraightTime(int32_t time, bool fromHit);
    bool OnHit(const TAction::AttackDef& attackDef, bool ranged);

    // ---- [Events] (ActionStatusEvents.cpp)
    // False when the event's record is missing or of the wrong class, or its attack could not start.
    bool TriggerEvent(const TAction::Event& e, FInt tickMs);
    bool TriggerEvent(const TAction::Event& e, const InputData* input);
    void ProcessInfluence(const TAction::Action& action, const InputData* input);
    // Starts a hit volume of the attack for this unit; false when none could be made.
    bool CreateHitDefine(const TAction::AttackDef& attackDef);
    void PlayEffect(const TAction::EventPlayEffect& record);
    void SwitchStatus(const NullableString& statusName, bool on);
    void SetLashVelocity(FInt x, FInt y, FInt z, int32_t time);
    void ProcessLash(FInt tickMs);
    // The closed table of script commands an action may send (see the .cpp).
    static bool IsAllowedScriptCommand(std::string_view method);

    // ---- Properties
    const TAction::Action* currentAction() const { return _currentAction; }
    const TAction::Action* ActiveAction() const { return _currentAction; }
    const TAction::ActionGroup* ActionGroup() const { return group; }
    // The group the current action was found in (the public group for a fallback action).
    const TAction::ActionGroup* CurrentActionGroup() const { return actionGroup_; }
    bool CanHurt() const { return canHurt; }
    bool RotateOnHit() const { return rotateOnHit; }
    int32_t ActionLevel() const { return actionLevel; }
    int32_t HeightState() const { return heightState; }
    const Vector3d& Bounding() const { return bounding; }
    const Vector2d& Velocity() const { return velocity; }
    Unit* Self() const { return self; }
    bool ChangeGroupPending() const { return changeGroup; }
    // The unit's group could not be had: it plays the public group (or nothing).
    bool OnFallbackGroup() const { return groupFailed_; }
    // Timeline keys; public for the tests.
    int32_t GetNextKey(int64_t t) const;
    int32_t KeyToTime(int32_t key) const;

    void Hash(StateHasher& h) const;

    // What Hash reads comes first, packed into a few cache lines: the group and action it plays,
    // the timeline and its progress, what it keeps of them and of the steady run, then the steady
    // run of what seldom changes (from bounding to groupFailed_), widest first so that nothing
    // pads.
    const TAction::ActionGroup* group = nullptr;

  private:
    const TAction::Action* _currentAction = nullptr;
    // The group _currentAction belongs to.
    const TAction::ActionGroup* actionGroup_ = nullptr;

  public:
    const TAction::ActionInterrupt* queuedInterrupt = nullptr;
    int32_t actionTime = 0;
    int32_t actionKey = -1;
    // The timeline's progress through the action's events and interrupt rules: some timeline
    // moves it every frame, so it is read at every hash, beside the rest, and not logged (a
    // logged change every frame would have every timeline search the log).
    int32_t eventIndex = 0;
    int32_t actionInterruptEnabled = 0;
    bool thisActionIsFinished = false;

  private:
    // Events have fired up to this key in the current action (the queuing tick's events included).
    int32_t firedKey_ = -1;
    // The fold Hash adds for the seldom-changing fields and the progress, with the sum of the
    // fields' terms and the progress it was made from: most hashes find both as they were. The
    // three always agree (they start as those of a zero sum and progress).
    struct Progress {
        int32_t firedKey, eventIndex, interruptEnabled, finished;
    };
    static uint64_t FoldOf(uint64_t seldom, const Progress& p);
    mutable uint64_t keptSeldom_ = 0;
    mutable Progress keptProgress_{};
    mutable uint64_t keptFold_ = FoldOf(0, {});
    // Moved by every write to group, _currentAction and actionGroup_: what the hash reads of them
    // (the group's number, the action's id and cache number) is kept as a run under it.
    uint64_t playWritten_ = 0;
    KeptRun<uint64_t> keptPlay_;
    // What the steady run adds to the hash of the seldom-changing fields, the progress aside
    // (SteadyHash), kept from here with the other first lines.
    SteadyRunHash<ActionStatus> steadyRun_;

  public:
    // Every member of the steady run logs its changes (SteadyWrites<ActionStatus>): it is written
    // only through its assignments, so the compiler finds every writer.
    template <class T>
    using Steady = SteadyField<T, ActionStatus>;
    Steady<Vector3d> bounding;
    Steady<Vector2d> velocity;
    Steady<FInt> actionScale{FInt::One};
    Steady<FInt> straightTime{FInt::One};
    Steady<FInt> lashTime{FInt::One};
    Steady<SkillItem*> skillItem{nullptr};
    Steady<int32_t> actionLevel{0};
    Steady<int32_t> heightState{0};
    Steady<bool> changeGroup{true};
    Steady<bool> canHurt{true};
    Steady<bool> rotateOnHit{false};

  private:
    Steady<bool> groupFailed_{false};

  public:
    Unit* self;
    std::string_view normalAction = "N0000";
    Unit* AmmunitionOwner = nullptr;
    // View: effects that end with the running action, by the handing-out of their pooled copy
    // (a copy that ended on its own may be out again for someone else).
    std::vector<TemplatePool::Copy> actionEffects;

  private:
    void TickAction(FInt d);
    bool ProcessQueuedAction(int32_t ms);
    // The two lists' checks are taken inline into the tick, which mostly finds nothing to do;
    // the walks over the lists are not.
    void ProcessEventList(int32_t from, int32_t to, FInt d);
    [[gnu::noinline]] void FireEvents(int32_t lo, int32_t to, FInt d);
    bool ProcessActionInterruptList(int32_t from, int32_t to);
    [[gnu::noinline]] bool WalkInterruptRules(int32_t from, int32_t to);
    [[gnu::noinline]] void NoteInterruptRules();
    bool ProcessActionInterrupt(const TAction::ActionInterrupt& rule) const;
    bool CheckActionInterrupt(const TAction::ActionInterrupt& rule) const;
    bool LinkAction(const TAction::ActionInterrupt& rule);
    void ProcessTickFinish(int32_t startTime);
    void ProcessChangeAction(const TAction::Action* action, const TAction::ActionGroup* from,
                             int32_t startTime, const InputData* input);
    void Reset();
    void ClearActionEffects();
    void SetVelocityEvent(const TAction::EventSetVelocity& record);
    void SetDirectionEvent(const TAction::EventSetDirection& record);
    void ExeScript(const TAction::EventExeScript& record);
    void FlashMove(const TAction::EventFlashMove& record, const InputData* input);
    bool LogSwitch() const;

    // Counts action starts, so a tick sees when an event started another action.
    uint64_t changeSerial_ = 0;
    // Of the current action's link rules, noted at the start it is counted by: the lowest and the
    // highest key that switches a rule on or off, and the enable bits of the rules with a
    // condition. A tick whose keys hold no switch, with none of those bits set, changes nothing.
    uint64_t rulesNotedAt_ = std::numeric_limits<uint64_t>::max();
    int32_t firstSwitchKey_ = 0;
    int32_t lastSwitchKey_ = 0;
    uint32_t conditionBits_ = 0;
};

}  // namespace naval
