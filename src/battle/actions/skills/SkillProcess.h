#pragma once

// The running state of one skill of one role: its stages, one attribute set
// per stage at the skill's level, and the step machine that a press starts
// and SkillManager advances once per logic frame:
//
//   NoUse -press-> Read -> Turn -> Prepare -> Consume -> Stockpile -> Release
//         -> Duration (link window) -> CD -> End -> NoUse
//
// Every arrow is taken at the end of a frame's step, so each step lasts at
// least a frame; the timed steps (Read, Prepare, Duration, CD) count down by
// one frame's milliseconds a frame, fire their step events (buffs for the
// caster) and sounds at percentages of their time, and report to the module's
// display callbacks.
//
// Index
//   [Loading]   Init, Reset, SetStageInfo, RefreshAttrib
//   [Presses]   CanPress, PressSkill, SetLinkState, ToExecutionSkill, PlayAction
//   [Steps]     ExecutionSkill, the timed steps and their stops, CheckLink
//   [Events]    ProcessEvent, PlaySound
//   [Queries]   GetTarget, CheckTarget, GetReleaseData, SameCamp, Icon
//   [8000/2017] BackBase_Interrupt
//
// Sound forms chosen where the plain rules would fail:
//   - Step events and sounds are this process's own copies of the stage rows'
//     records from the first time a step of the stage runs, so two roles running
//     one stage never re-arm each other's events.
//   - The attribute sets are this process's own copies of the table sets: buff
//     effects that change a skill's set never write into the shared table cache.
//   - An own press of 8000 or 2017 executes the stage once (its handler only
//     restarts the timers), so it checks the release triggers once and starts
//     the action once.
//   - SameCamp asks only whether the stage targets the caster's own camp; the
//     local player's side plays no part, so every client gives the same answer.
//   - A skill without a first stage row cannot be pressed.
//   - The unit-event handlers of 8000 and 2017 find their skill through its
//     handle and do nothing once the battle's skills are cleared or after a
//     later initialisation registered newer ones.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/actions/skills/SkillEnums.h"
#include "battle/actions/skills/SkillReleaseData.h"
#include "battle/common/StateHasher.h"
#include "foundation/ShelvedList.h"
#include "foundation/tables/AttributeTarget.h"
#include "foundation/tables/SkillRecords.h"
#include "math/FInt.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class AttributeInfo;
class SkillItem;
class SkillModule;
class SkillStage;
class StateHasher;
class Unit;

class SkillProcess : public RecycledStorage<SkillProcess> {
  public:
    explicit SkillProcess(SkillItem* skillItem);
    ~SkillProcess();
    SkillProcess(const SkillProcess&) = delete;
    SkillProcess& operator=(const SkillProcess&) = delete;

    // ---- [Loading]
    // (Re)loads stages, attribute sets and buff ids; with reset false the machine goes idle,
    // with reset true the step, stage and timers stay.
    void Init(bool reset);
    void Reset();
    void RefreshAttrib();

    // ---- [Presses]
    bool CanPress(bool onAI) const;
    // A cast; buffTrigger when a buff effect casts.
    void PressSkill(bool buffTrigger);

    // ---- [Steps]
    // One step of the machine; once per logic frame.
    void ExecutionSkill();
    // Past Prepare the skill goes into its cooldown, before it returns to idle.
    void StopSkill();
    // Ends a running skill without cooldown and without display reports (its item left the
    // module for good).
    void Halt();
    // A skill in its CD step restarts its cooldown in full on its next step.
    void RestartCD();
    void End();

    // ---- [Queries]
    void CheckSkillState(SkillUIState state);
    const std::vector<Unit*>& GetTarget(bool skillPos);
    bool CheckTarget();
    // The latest cast reached a unit (its target search found one, or one of its hits landed):
    // counted once per cast in the battle census.
    void NoteTargetsFound();
    SkillReleaseData& GetReleaseData();
    bool UseDir() const;
    bool SameCamp() const;
    std::string Icon(int32_t stage) const;
    bool Enable() const { return enable_; }
    // The attribute set of the current stage, or null.
    const AttributeInfo* CurAttrib() const;
    // The stage's set to write: its own copy, made from the table's on the first call; null where
    // the stage has none. A later load at another level refills the copy in place.
    AttributeInfo* OwnStageSet(size_t stage);

    // ---- [8000/2017]
    void BackBase_Interrupt();
    void BackBase_Interrupt(int32_t skillId, int32_t curstage);

    // Simulation state, in a fixed order: the process's own fields as one kept hash
    // (StateHasher::AddFolded), walked again only after a call that may change them, then the
    // attribute sets (each keeps its own).
    void Hash(StateHasher& h) const;
    // The kept hash of the own fields, brought up to date.
    uint64_t FoldedHash() const;
    // What writes a public field itself, not through a member (a test), says so here.
    void FieldsWritten() {
        Touch();
        StepsWritten();
    }
    // Grows with every call that may change a hashed field of the process or its list of sets;
    // a countdown's tick alone does not count, its timer being hashed apart.
    uint64_t Changes() const { return changes_; }
    // The timer the current step counts down on every frame (none outside the timed steps): the
    // own fields' hash leaves it out, and the skill adds it beside its kept hash.
    const FInt* TickingTimer() const {
        switch (curStep) {
            case SkillStep::Read:
                return &curReadTime;
            case SkillStep::Prepare:
                return &curPrepareTime;
            case SkillStep::Duration:
                return &curDuration;
            case SkillStep::CD:
                return &curCD;
            default:
                return nullptr;
        }
    }

    // One logic frame in milliseconds (about 33.333).
    static FInt FrameMs();

    bool freeCD = false;
    SkillItem* skill;
    SkillStep curStep = SkillStep::NoUse;
    int32_t stageNum = 0;

  private:
    // Beside the step and the sets: the count the hash's check of its item reads (Changes).
    uint64_t changes_ = 0;

  public:
    // A skill has one or two stages. Its per-stage lists take their storage from shelves that the
    // battle stocks at its start (StockLists), so the skills of a spawn need no heap for them.
    template <class T, class Kind>
    using StageList = ShelvedList<T, Kind, 2>;
    static void StockLists(std::size_t processes);
    // How many storages wait on those shelves now (tests).
    static std::size_t ListsWaiting();

    // The stage rows in stage order; null for a row the table lacks.
    StageList<const SkillStage*, struct SkillStageRows> stageInfos;
    // The set per stage; null where the table has none. A stage's view is the table's own set,
    // shared, until OwnStageSet gives the stage a copy of its own: a spawn's skills load a hundred
    // stage sets, and none of them is written.
    StageList<const AttributeInfo*, struct SkillStageSetViews> attrib;
    int32_t curStage = 0;
    int32_t nextStage = 0;
    const SkillStage* CurStageInfo = nullptr;

    using StepEventMap = std::map<int32_t, std::vector<SkillStepEvent>>;
    using StepSoundMap = std::map<int32_t, std::vector<SkillStepSound>>;
    // The current stage's step tables, keyed by step number: the stage row's records until the
    // process first times a step of the stage, from then on this process's own copies.
    const StepEventMap* stepEvents = nullptr;
    const StepSoundMap* soundList = nullptr;
    // The current stage's events as this process's own copies (made on the first call, equal to
    // the row's), for a write; null without a current stage.
    StepEventMap* OwnStepEvents();
    // The same for the current stage's sounds.
    StepSoundMap* OwnSounds();
    const std::vector<int>* interruptState = nullptr;
    const std::vector<int>* skipState = nullptr;
    const std::vector<int>* pressState = nullptr;

    StageList<int32_t, struct SkillStageBuffIds> buffIds;
    // The last target search's result; refilled before every use.
    std::vector<Unit*> targets;
    bool processEvent = false;
    bool processSound = false;

    bool resetReadTime = true;
    FInt curReadTime = FInt::Zero;
    FInt curMaxReadTime = FInt::Zero;
    bool resetPrepareTime = true;
    FInt curPrepareTime = FInt::Zero;
    FInt curMaxPrepareTime = FInt::Zero;
    bool resetDuration = true;
    FInt curDuration = FInt::Zero;
    FInt curMaxDuration = FInt::Zero;

    bool checkLink = false;
    bool canLink = false;
    bool resetCheck = true;
    FInt curCheckTime = FInt::Zero;
    FInt curStartCheckTime = FInt::Zero;
    FInt curExecutionTime = FInt::Zero;
    StageType curStageType = StageType::None;

    bool resetCD = true;
    FInt curMaxCD = FInt::Zero;
    FInt curCD = FInt::Zero;

    SkillReleaseData releaseData;

  private:
    friend class SkillManager;
    // Whether the latest cast has been counted as one that found targets (census only, never read
    // by the battle).
    bool censusFound_ = false;
    // The stage's target filter with its limit lifted, copied in at each search: kept so that the
    // copy reuses its order list's storage.
    TargetInfo uncapped_;

    // One stage's step events and sounds: the row's records, shared read-only, until a timed step
    // of the stage first writes their times and flags into copies of this process's own.
    struct StageSteps {
        const SkillStage* row = nullptr;
        const StepEventMap* sharedEvents = nullptr;
        const StepSoundMap* sharedSounds = nullptr;
        std::optional<StepEventMap> ownEvents;
        std::optional<StepSoundMap> ownSounds;
        const StepEventMap& Events() const;
        const StepSoundMap& Sounds() const;
    };
    // Points the step tables at the current stage's (none out of range).
    void PointStepTables();

    void SetStageInfo();
    void SetLinkState();
    void ToExecutionSkill(bool buffTrigger);
    void PlayAction(const std::string& action);
    bool CurStepCanPress() const;
    bool Skipped(SkillStep step) const;
    // The shared pattern of the timed steps; true when the step is done.
    bool ProcessTimed(SkillStep step, AttributeTarget attribute, bool& resetFlag, FInt& cur, FInt& max);
    void StopReadTime();
    void StopPrepare();
    void StopDuration();
    void StopCD();
    void CheckLink();
    void TimeCheckLink();
    void ProcessEvent(SkillStep step, FInt elapsed, FInt total, bool first);
    void PlaySound(SkillStep step, FInt elapsed, FInt total, bool first);
    void StopSounds();
    void LoadAttribSets();
    // What the loaded sets give the unit (the sea man's range and gold) and the use state.
    void ApplyAttrib();
    void RegisterUnitEvents();

    Unit* GetUnit() const;
    SkillModule* Module() const;
    int32_t SkillId() const;
    int32_t RoleIndex() const;

    bool enable_ = true;
    StageList<std::unique_ptr<AttributeInfo>, struct SkillStageSets> attribSets_;
    StageList<StageSteps, struct SkillStageStepLists> stageSteps_;
    // Counts the unit-event registrations; only the newest one acts.
    uint32_t registration_ = 0;

    // Every member that may change a hashed field counts the call (the fields are written only
    // by the process's own members, outside the tests); the kept hash is current while the count
    // it was made at is.
    void Touch() {
        ++changes_;
        if (sealed_) [[unlikely]]
            Unseal();
    }
    // Set while its item is sealed (SkillItem::Wrote).
    bool sealed_ = false;
    void Unseal();
    void HashOwn(StateHasher& h) const;
    // The step records change only when a stage's steps are copied, started or fired: their hash is
    // kept under a count of those writes, inside the own fields' (so each also touches those).
    void StepsWritten() {
        ++stepWrites_;
        Touch();
    }
    void HashSteps(StateHasher& h) const;
    uint64_t stepWrites_ = 0;
    MarkedHash<uint64_t> keptSteps_;
    mutable uint64_t foldChanges_ = ~uint64_t{0};
    mutable uint64_t foldValue_ = 0;
};

}  // namespace naval
