/*
 * Drives one skill through its steps, from reading through duration to cooldown and end, for a
 * skill made of one or more stages. Loading fetches the stage rows, their step events and sounds
 * and the attribute sets into lists that share one stage index; a press then picks the stage and
 * puts the machine on its first step. After that each call of ExecutionSkill handles one step or
 * one frame of a timed step, which fires events and sounds as their times come. Stopping goes
 * through End, which clears the timers and arms them for the next run, while the caller decides
 * the step that follows. Code that changes a hashed field has to count the write through Touch or
 * StepsWritten, since the hash values are kept between calls.
 */
#include "battle/actions/skills/SkillProcess.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillManager.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillServices.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttribType.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/common/BattleCensus.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "foundation/tables/SkillBase.h"
#include "foundation/tables/SkillStage.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

// Skills with handling of their own: the first takes its reach from the role's attack range in
// GetTarget, the second copies two attributes onto the unit in ApplyAttrib, and the third is
// stopped by other casts through RegisterUnitEvents.
constexpr int32_t kFocusFireSkill = 2019;
constexpr int32_t kSeaManSkill = 5002;
constexpr int32_t kFrostFieldSkill = 2017;

// A null list contains nothing, so without a valid stage no step counts as skipped or as open to a
// press.
bool Contains(const std::vector<int>* list, SkillStep step) {
    return list != nullptr && std::find(list->begin(), list->end(), static_cast<int>(step)) != list->end();
}

// The float goes to the Refresh listeners alone; the timers themselves stay in fixed-point
// milliseconds.
float Seconds(FInt ms) {
    return (ms / FInt(1000)).ToFloat();
}

}  // namespace

FInt SkillProcess::FrameMs() {
    // Computed on the first call and then kept, so a later change of the frame time is not
    // followed. A frame of 0.05 seconds gives 50.
    static const FInt ms = Global::detalTime * FInt(1000);
    return ms;
}

SkillProcess::SkillProcess(SkillItem* skillItem) : skill(skillItem) {
    Init(false);
    // Init has just loaded the stages' sets at the skill's level.
    ApplyAttrib();
}

SkillProcess::~SkillProcess() = default;

void SkillProcess::StockLists(std::size_t processes) {
    decltype(stageInfos)::Stock(processes);
    decltype(attrib)::Stock(processes);
    decltype(buffIds)::Stock(processes);
    decltype(attribSets_)::Stock(processes);
    // Init builds each rebuild's records in a second list.
    decltype(stageSteps_)::Stock(processes + 1);
}

// One sum over the five kinds of list: it does not tell whether each kind still has one waiting.
std::size_t SkillProcess::ListsWaiting() {
    return decltype(stageInfos)::Waiting() + decltype(attrib)::Waiting() + decltype(buffIds)::Waiting() +
           decltype(attribSets_)::Waiting() + decltype(stageSteps_)::Waiting();
}

Unit* SkillProcess::GetUnit() const {
    return skill != nullptr ? skill->GetUnit() : nullptr;
}

SkillModule* SkillProcess::Module() const {
    return skill != nullptr ? skill->Module() : nullptr;
}

int32_t SkillProcess::SkillId() const {
    return skill != nullptr ? skill->ID() : 0;
}

// Without a role the index is 0, and the sound calls still go out with it.
int32_t SkillProcess::RoleIndex() const {
    return skill != nullptr && skill->Role() != nullptr ? skill->Role()->GetRoleIndex() : 0;
}

// Null means either a stage index outside the list or a stage whose set was not found;
// ProcessTimed ends the skill in both cases.
const AttributeInfo* SkillProcess::CurAttrib() const {
    if (curStage < 0 || static_cast<size_t>(curStage) >= attrib.size()) return nullptr;
    return attrib[static_cast<size_t>(curStage)];
}

// ---- [Loading] ---------------------------------------------------------------------------

void SkillProcess::Init(bool reset) {
    // The order below matters: the rows come first, the step records and attribute sets are built
    // from them, and the stage is chosen last because Reset and PointStepTables read those lists.
    Touch();
    if (skill == nullptr) {
        Debug::LogError("当前技能数据信息为空");
        return;
    }
    // Both error returns come before any list is replaced, so a rebuild that fails here keeps the
    // lists it had.
    if (skill->BaseData() == nullptr || skill->BaseData()->StageID.empty()) {
        Debug::LogError("技能[" + std::to_string(skill->ID()) + "]阶段数据信息为空");
        return;
    }
    const std::vector<int>& ids = skill->BaseData()->StageIds();
    stageNum = static_cast<int32_t>(ids.size());
    // A row that is not found stays in the list as null instead of being dropped, so index i means
    // the same stage in stageInfos, stageSteps_ and attrib. Readers have to test the entry.
    stageInfos.assign(ids.size(), nullptr);
    for (size_t i = 0; i < ids.size(); ++i) {
        stageInfos[i] = SkillStageManager::Instance().GetItem(ids[i]);
        if (stageInfos[i] == nullptr)
            Debug::LogError("技能[" + std::to_string(skill->ID()) + "]阶段数据[" + std::to_string(ids[i]) +
                            "]出错");
        else
            stageInfos[i]->ReadViews();  // parsed here, with the skill, not in a later step
    }

    // The step records are the rows' until a step writes them. A stage whose row is unchanged
    // keeps its records, so a rebuild in the middle of a step neither re-fires nor forgets its
    // events.
    const auto shareRows = [](StageSteps& step, const SkillStage* row) {
        // The row pointer is also the key by which a later rebuild decides whether these records
        // can be kept.
        step.row = row;
        if (row == nullptr) return;
        const std::vector<SkillStepInfo>& infos = row->EventData();
        // Compares each entry with those before it and only logs. The break reports a repeated
        // entry once: steps 3, 8, 3 give one message, and 3, 3, 3 give two.
        for (size_t k = 0; k < infos.size(); ++k)
            for (size_t j = 0; j < k; ++j)
                if (infos[j].StepIndex == infos[k].StepIndex) {
                    Debug::LogError("技能阶段[" + std::to_string(row->ID) + "]的步骤[" +
                                    std::to_string(infos[k].StepIndex) + "]事件重复，已合并");
                    break;
                }
        // Pointers into the row's own tables, nothing is copied here. A stage gets a private copy
        // when a step first has to write, in OwnStepEvents and OwnSounds.
        step.sharedEvents = &row->StepEvents();
        step.sharedSounds = &row->SoundInfo();
    };
    if (stageSteps_.empty()) {
        // A first build (every new skill) keeps nothing: the rows' records go in directly.
        stageSteps_.resize(stageInfos.size());
        for (size_t i = 0; i < stageInfos.size(); ++i) shareRows(stageSteps_[i], stageInfos[i]);
        StepsWritten();
    } else {
        // Built in a second shelved list and swapped in, so that both storages go back to the
        // shelf; the old records go at the end of this block.
        decltype(stageSteps_) steps;
        steps.resize(stageInfos.size());
        for (size_t i = 0; i < stageInfos.size(); ++i) {
            const SkillStage* row = stageInfos[i];
            // Index and row must both match. If rows A, B become A, C, stage 0 keeps its records
            // with their fired marks and stage 1 starts from the tables of C.
            if (row != nullptr && i < stageSteps_.size() && stageSteps_[i].row == row) {
                // stepEvents and soundList may still refer to the old records from here on, so
                // they must not be read until the end of Init points them anew.
                steps[i] = std::move(stageSteps_[i]);
                continue;
            }
            shareRows(steps[i], row);
        }
        StepsWritten();
        stageSteps_.swap(steps);
    }

    LoadAttribSets();

    // One flat list over the stages, in stage order; an id that two stages name appears twice.
    buffIds.clear();
    for (const SkillStage* row : stageInfos)
        if (row != nullptr && !row->BuffID.empty())
            for (const int id : row->BuffIds()) buffIds.push_back(id);

    RegisterUnitEvents();

    // With reset true the machine keeps its stage, step and timers; with false it goes back to
    // idle on stage 0.
    if (!reset) {
        Reset();
    } else if (curStage >= 0 && static_cast<size_t>(curStage) < stageSteps_.size()) {
        // The stage stays; its tables point at the rebuilt ones.
        CurStageInfo = stageInfos[static_cast<size_t>(curStage)];
        PointStepTables();
    } else {
        // The stage no longer exists in the new list. With null tables ProcessEvent and PlaySound
        // find nothing to fire.
        stepEvents = nullptr;
        soundList = nullptr;
    }
}

// The private copy wins over the row's table, and an empty map stands in when there is neither, so
// callers can iterate without a null test.
const SkillProcess::StepEventMap& SkillProcess::StageSteps::Events() const {
    static const StepEventMap none;
    return ownEvents ? *ownEvents : sharedEvents != nullptr ? *sharedEvents : none;
}

// Kept apart from the events, so that writing one kind does not copy the other.
const SkillProcess::StepSoundMap& SkillProcess::StageSteps::Sounds() const {
    static const StepSoundMap none;
    return ownSounds ? *ownSounds : sharedSounds != nullptr ? *sharedSounds : none;
}

// Has to run again whenever stageSteps_ or curStage changes, as both pointers lead into the
// current stage's record or its row.
void SkillProcess::PointStepTables() {
    if (curStage < 0 || static_cast<size_t>(curStage) >= stageSteps_.size()) {
        stepEvents = nullptr;
        soundList = nullptr;
        return;
    }
    const StageSteps& s = stageSteps_[static_cast<size_t>(curStage)];
    stepEvents = &s.Events();
    soundList = &s.Sounds();
}

// Copy on write: the row's table is shared, so start times and fired marks may not be written into
// it. A non-null stepEvents implies that curStage is a valid index, which is why the index is not
// tested again.
SkillProcess::StepEventMap* SkillProcess::OwnStepEvents() {
    if (stepEvents == nullptr) return nullptr;
    StageSteps& s = stageSteps_[static_cast<size_t>(curStage)];
    if (!s.ownEvents) s.ownEvents = s.Events();
    // The pointer led to the row's table until now; without this line later reads would miss the
    // marks written into the copy.
    stepEvents = &*s.ownEvents;
    return &*s.ownEvents;
}

// The same copy on write for the sounds, with the same precondition on curStage.
SkillProcess::StepSoundMap* SkillProcess::OwnSounds() {
    if (soundList == nullptr) return nullptr;
    StageSteps& s = stageSteps_[static_cast<size_t>(curStage)];
    if (!s.ownSounds) s.ownSounds = s.Sounds();
    soundList = &*s.ownSounds;
    return &*s.ownSounds;
}

void SkillProcess::LoadAttribSets() {
    // The list of sets changes: the skill's kept hash values are walked again.
    Touch();
    // A stage's own copy is refilled in place, so a set handed out stays the stage's set.
    const int32_t level = skill->Level();
    // Resizing keeps the private copies of the stages that remain, which the loop then refills.
    attribSets_.resize(stageInfos.size());
    attrib.assign(stageInfos.size(), nullptr);
    for (size_t i = 0; i < stageInfos.size(); ++i) {
        const AttributeInfo* table = stageInfos[i] != nullptr
                                         ? AttributeInfo::GetFullAttrib(stageInfos[i]->FullAttribID, level)
                                         : nullptr;
        // A stage without a table also loses its private copy, and the null entry in attrib makes
        // ProcessTimed end the skill there.
        if (table == nullptr) {
            attribSets_[i].reset();
            continue;
        }
        if (attribSets_[i]) {
            attribSets_[i]->SetValue(table);
            attrib[i] = attribSets_[i].get();
        } else {
            // The table itself is used until someone asks for a writable set through OwnStageSet.
            attrib[i] = table;
        }
    }
}

// Gives a set the caller may change. The first call copies the table and redirects attrib to the
// copy, so the timers read the changed values while the shared table stays as it was. Null when
// the stage has no set. attribSets_ needs no size test because LoadAttribSets sizes both lists
// together.
AttributeInfo* SkillProcess::OwnStageSet(size_t stage) {
    if (stage >= attrib.size() || attrib[stage] == nullptr) return nullptr;
    Touch();
    if (!attribSets_[stage]) {
        attribSets_[stage] = std::make_unique<AttributeInfo>(attrib[stage]);
        attrib[stage] = attribSets_[stage].get();
    }
    return attribSets_[stage].get();
}

void SkillProcess::RegisterUnitEvents() {
    const int32_t id = SkillId();
    if (id != SkillModule::kBackBaseSkill && id != kFrostFieldSkill) return;
    Unit* unit = GetUnit();
    if (unit == nullptr) return;
    // Handlers find the skill again through its handle, and only the newest registration acts.
    const SkillHandle handle = skill->Handle();
    // Nothing is removed from the unit's events here, so each Init adds handlers beside the
    // earlier ones. After a second Init the number is 2, and the handlers that captured 1 get null
    // from find and do nothing.
    const uint32_t registration = ++registration_;
    const auto find = [handle, registration]() -> SkillProcess* {
        // The handlers hold a handle and no pointer, because an event can fire after the item is
        // gone or has another process.
        SkillItem* item = SkillManager::Instance().Get(handle);
        SkillProcess* p = item != nullptr ? item->Process() : nullptr;
        return p != nullptr && p->registration_ == registration ? p : nullptr;
    };
    if (id == SkillModule::kBackBaseSkill) {
        const auto interrupt = [find]() {
            if (SkillProcess* p = find()) p->BackBase_Interrupt();
        };
        // Changing ship, moving, being hit and being hurt interrupt back to base alone; the frost
        // field listens just to casts, registered below.
        unit->ChangeShipEvent.Add(interrupt);
        unit->MoveEvent.Add(interrupt);
        unit->BeHitEvent.Add(interrupt);
        unit->BeHurtEvent.Add(interrupt);
    }
    unit->ProcessSkillEvent.Add([find](int32_t skillId, int32_t stage) {
        if (SkillProcess* p = find()) p->BackBase_Interrupt(skillId, stage);
    });
}

void SkillProcess::Reset() {
    Touch();
    // Presses are refused while the stage is being changed. The flag must be true again before
    // CheckSkillState, which reports the result of CanPress.
    enable_ = false;
    // The timers are not cleared here; the paths that stop a running skill call End first.
    curStep = SkillStep::NoUse;
    canLink = false;
    curStage = 0;
    nextStage = 0;
    SetStageInfo();
    enable_ = true;
    CheckSkillState(SkillUIState::All);
}

void SkillProcess::SetStageInfo() {
    // The stage is taken from nextStage, so callers set that field and not curStage alone.
    curStage = nextStage;
    const bool valid = curStage >= 0 && static_cast<size_t>(curStage) < stageInfos.size();
    CurStageInfo = valid ? stageInfos[static_cast<size_t>(curStage)] : nullptr;
    if (CurStageInfo == nullptr) {
        stepEvents = nullptr;
        soundList = nullptr;
        // With these lists null, no step is skipped and no running step takes a press.
        interruptState = skipState = pressState = nullptr;
        return;
    }
    PointStepTables();
    interruptState = &CurStageInfo->InterruptData();
    skipState = &CurStageInfo->SkipData();
    pressState = &CurStageInfo->PressData();
}

// A countdown already running keeps the total it began with, since ProcessTimed reads the
// attribute on a step's first frame. A cooldown begun at 8000 ms runs to its end even if the new
// level says 6000; the next one uses 6000.
void SkillProcess::RefreshAttrib() {
    Touch();
    if (skill == nullptr) return;
    LoadAttribSets();
    ApplyAttrib();
}

void SkillProcess::ApplyAttrib() {
    if (skill == nullptr) return;
    // Reads the first stage's set whatever stage is current, so the unit's values follow the
    // skill's level and not its progress.
    if (SkillId() == kSeaManSkill && !attrib.empty() && attrib[0] != nullptr) {
        if (Unit* unit = GetUnit()) {
            unit->SeaManSkillRange = attrib[0]->GetFinalAttrib(AttributeTarget::ViewRadius);
            unit->SeaManSkillGoldNum = attrib[0]->GetFinalAttrib(AttributeTarget::Gold).ToInt();
        }
    }
    // A refresh can follow a level change, and CanPress depends on the level, so the button's
    // state is sent again.
    CheckSkillState(SkillUIState::Use);
}

// ---- [Presses] ---------------------------------------------------------------------------

bool SkillProcess::CanPress(bool onAI) const {
    if (!enable_ || skill == nullptr) return false;
    const Unit* unit = GetUnit();
    if (unit == nullptr || unit->Dead()) return false;
    if (skill->Level() <= 0 || skill->Ban()) return false;
    // Nothing to start without a first stage.
    if (stageInfos.empty() || stageInfos[0] == nullptr) return false;
    // A press is possible in three cases: the machine is idle, a link window is open, or the
    // running step is listed in the stage's press data.
    if (curStep == SkillStep::NoUse) return true;
    if (canLink) return true;
    // The last case does not cast, it stops the skill (see PressSkill), so it is not reported when
    // the AI asks.
    return !onAI && CurStepCanPress();
}

bool SkillProcess::CurStepCanPress() const {
    return Contains(pressState, curStep);
}

void SkillProcess::PressSkill(bool buffTrigger) {
    Touch();
    // Every press, also the AI's and a buff's, is judged as a player's.
    if (!CanPress(false)) {
        CheckSkillState(SkillUIState::Use);
        return;
    }
    // Tested before the link, so on a step that takes presses a press stops the skill even while a
    // link window is open.
    if (CurStepCanPress()) {
        if (SkillModule* module = Module()) module->StopSkill(SkillId());
        return;
    }
    // Cleared before the target check, which may already count the new cast as one with targets.
    censusFound_ = false;
    // Returns before the stage, the step or the public cooldown changes, so a cast without a
    // target costs nothing.
    if (!CheckTarget()) return;
    SetLinkState();
    // The handlers of other skills (8000, 2017) run before this stage executes.
    if (Unit* unit = GetUnit()) unit->ProcessSkill(SkillId(), curStage);
    ToExecutionSkill(buffTrigger);
    CheckSkillState(SkillUIState::All);
}

void SkillProcess::SetLinkState() {
    // With three stages, a press in an open window on stage 0 or 1 goes on to the next one; stage
    // 2 has no successor, so a press there falls to the other branch.
    if (stageNum > 1 && curStage < stageNum - 1 && canLink) {
        // A nextStage that already differs from the current stage is kept as the target of the
        // link.
        if (nextStage == curStage) nextStage = curStage + 1;
    } else {
        // A press outside a link window always starts the first stage.
        curStage = 0;
        nextStage = 0;
    }
    SetStageInfo();
}

void SkillProcess::ToExecutionSkill(bool buffTrigger) {
    Unit* unit = GetUnit();
    BattleCensus::NoteSkillCast(SkillId());
    if (unit != nullptr) SkillServices::Current().OnSkillRelease(*unit, SkillId(), curStage, buffTrigger);
    if (SkillModule* module = Module()) {
        const int32_t now = Global::CombatTime;
        // The public cooldown is stored as the time it ends. Pressed at 12000 with a PublicCD of
        // 500 it ends at 12500 and the release flag is set; with 0 the end equals now and the flag
        // is cleared.
        const int32_t end = now + (CurStageInfo != nullptr ? CurStageInfo->PublicCD : 0);
        module->SetPublicCd(end);
        module->SetReleaseSkill(end > now);
    }
    // A linked press leaves the previous stage in the middle of its duration, so its timers are
    // closed here. This must come before checkLink is set, because StopDuration clears it.
    if (curStage > 0) End();
    // The last stage has nothing to link to and therefore never opens a window.
    checkLink = stageNum >= 2 && curStage < stageNum - 1;
    curStep = SkillStep::Read;
    if (CurStageInfo != nullptr) PlayAction(CurStageInfo->Action);
}

void SkillProcess::PlayAction(const std::string& action) {
    Unit* unit = GetUnit();
    // A stage may have no action; the steps still run without one.
    if (action.empty() || unit == nullptr) return;
    ActionStatus* status = unit->GetActionStatus();
    // A skill action records this skill as the source of its hits; a side action plays plainly.
    if (status == nullptr || status->ActionInfluence(action))
        unit->PlaySkill(skill, action, nullptr);
    else
        unit->PlayAction(action);
}

// ---- [Steps] -----------------------------------------------------------------------------

void SkillProcess::ExecutionSkill() {
    // An idle machine's step changes nothing.
    if (curStep == SkillStep::NoUse) return;
    // A countdown's tick writes its own timer alone, which the hash adds beside the kept fields
    // (TickingTimer): so a cooldown's frames keep the skill's hash. Every other write counts.
    switch (curStep) {
        case SkillStep::NoUse:
            return;
        // One call handles one step at most, so even a step without time takes a call. A skill
        // whose timed steps are all zero needs nine calls from here until it is idle again. When
        // ProcessTimed finds no attribute set it has already reset the machine and returns false,
        // and the step must then not be written.
        case SkillStep::Read:
            if (ProcessTimed(SkillStep::Read, AttributeTarget::ReadTime, resetReadTime, curReadTime,
                             curMaxReadTime)) {
                Touch();
                // Also arms the reset flag again, without which the next run would not load a
                // fresh read time.
                StopReadTime();
                curStep = SkillStep::Turn;
            }
            return;
        case SkillStep::Turn:
            Touch();
            curStep = SkillStep::Prepare;
            return;
        case SkillStep::Prepare:
            if (ProcessTimed(SkillStep::Prepare, AttributeTarget::PrepareTime, resetPrepareTime,
                             curPrepareTime, curMaxPrepareTime)) {
                Touch();
                StopPrepare();
                curStep = SkillStep::Consume;
            }
            return;
        case SkillStep::Consume:
            Touch();
            // No cost is taken.
            PlaySound(SkillStep::Consume, FInt::Zero, FInt::Zero, true);
            curStep = SkillStep::Stockpile;
            return;
        case SkillStep::Stockpile:
            Touch();
            PlaySound(SkillStep::Stockpile, FInt::Zero, FInt::Zero, true);
            curStep = SkillStep::Release;
            return;
        case SkillStep::Release:
            Touch();
            curStep = SkillStep::Duration;
            return;
        case SkillStep::Duration:
            // The link checks count their own writes (CheckLink).
            if (ProcessTimed(SkillStep::Duration, AttributeTarget::EffectTime, resetDuration, curDuration,
                             curMaxDuration)) {
                Touch();
                // Closes the link window with the duration, so a press during the cooldown cannot
                // link.
                StopDuration();
                curStep = SkillStep::CD;
            } else {
                // Also reached after ProcessTimed has ended the skill for want of a set; checkLink
                // is then false and the call returns at once.
                CheckLink();
            }
            return;
        case SkillStep::CD:
            if (ProcessTimed(SkillStep::CD, AttributeTarget::CD, resetCD, curCD, curMaxCD)) {
                Touch();
                StopCD();
                curStep = SkillStep::End;
            }
            return;
        case SkillStep::End:
            Touch();
            // End clears the timers first, then Reset makes the machine idle on stage 0 and
            // reports the new state.
            End();
            Reset();
            return;
    }
}

bool SkillProcess::Skipped(SkillStep step) const {
    return Contains(skipState, step) || (step == SkillStep::CD && freeCD);
}

bool SkillProcess::ProcessTimed(SkillStep step, AttributeTarget attribute, bool& resetFlag, FInt& cur,
                                FInt& max) {
    // The first frame of a step loads the time and subtracts nothing. The flag is armed by the
    // matching Stop method or by RestartCD.
    if (resetFlag) {
        Touch();
        resetFlag = false;
        const AttributeInfo* set = CurAttrib();
        if (set == nullptr) {
            // A stage without an attribute set ends the skill without cooldown.
            End();
            Reset();
            // False keeps the caller from moving on, which would overwrite the idle step that
            // Reset has just set.
            return false;
        }
        if (Skipped(step)) {
            // A skipped step still fires its events and sounds: with a total of zero each start
            // time is zero, so they come due in this same call.
            cur = max = FInt::Zero;
        } else {
            FInt total = set->GetFinalAttrib(attribute);
            if (step == SkillStep::CD) {
                const Unit* unit = GetUnit();
                const FInt reduction =
                    unit != nullptr ? unit->GetAttribValue(AttribType::Max, AttributeTarget::AllCDReduction,
                                                           ValueType::Final)
                                    : FInt::Zero;
                // The attribute is added to 100 percent, so a negative value shortens the
                // cooldown: 10000 ms with -20 becomes 10000 * 80 / 100 = 8000 ms.
                total = total * (FInt(100) + reduction) / FInt(100);
            }
            cur = max = total;
        }
        ProcessEvent(step, FInt::Zero, max, true);
        PlaySound(step, FInt::Zero, max, true);
        // A step without time finishes in this call and has no bar to show.
        if (cur > FInt::Zero) {
            if (step == SkillStep::Read) {
                CheckSkillState(SkillUIState::Read);
            } else if (step == SkillStep::CD) {
                CheckSkillState(SkillUIState::CD);
            } else if (step == SkillStep::Duration) {
                // With a further stage the press button may change during this step, so its state
                // is sent as well.
                if (static_cast<size_t>(curStage) + 1 < attrib.size()) CheckSkillState(SkillUIState::Use);
                CheckSkillState(SkillUIState::Duration);
            }
        }
    } else {
        // The last frame may overshoot. With a total of 120 and frames of 50 the timer goes 120,
        // 70, 20, -30, and the elapsed time passed on reaches 150, so events placed at 100 percent
        // still fire.
        cur = cur - FrameMs();
        ProcessEvent(step, max - cur, max, false);
        PlaySound(step, max - cur, max, false);
    }
    return cur <= FInt::Zero;
}

void SkillProcess::StopReadTime() {
    resetReadTime = true;
    curReadTime = FInt::Zero;
    // The channel bar is told only while a duration runs (a stage left for the next one).
    if (curMaxDuration > FInt::Zero) {
        curMaxReadTime = FInt::Zero;
        CheckSkillState(SkillUIState::Read);
    }
}

void SkillProcess::StopPrepare() {
    resetPrepareTime = true;
    curPrepareTime = FInt::Zero;
    curMaxPrepareTime = FInt::Zero;
}

// Ends the link window together with the duration. The listeners are told last, so they receive
// zero times and a press state without the link.
void SkillProcess::StopDuration() {
    resetDuration = true;
    curDuration = FInt::Zero;
    curMaxDuration = FInt::Zero;
    checkLink = false;
    canLink = false;
    resetCheck = true;
    curCheckTime = FInt::Zero;
    curStartCheckTime = FInt::Zero;
    curExecutionTime = FInt::Zero;
    curStageType = StageType::None;
    CheckSkillState(SkillUIState::Duration);
    CheckSkillState(SkillUIState::Use);
}

void SkillProcess::StopCD() {
    resetCD = true;
    curMaxCD = FInt::Zero;
    curCD = FInt::Zero;
    CheckSkillState(SkillUIState::CD);
    CheckSkillState(SkillUIState::Use);
}

// Clears the timers and arms their reset flags but leaves curStep alone; the caller has to set the
// next step or call Reset.
void SkillProcess::End() {
    Touch();
    // Must come before StopDuration: it tests curMaxDuration, which StopDuration sets to zero.
    StopReadTime();
    StopPrepare();
    StopDuration();
    StopCD();
}

void SkillProcess::CheckLink() {
    if (!(stageNum > 1 && curStage < stageNum - 1 && checkLink) || CurStageInfo == nullptr) return;
    // Writes its flags and times on each frame it runs.
    Touch();
    // The first frame only loads the link data. ProcessTimed has set curMaxDuration earlier in the
    // same call, so the percentage below has its base.
    if (resetCheck) {
        resetCheck = false;
        const SkillLinkInfo& link = CurStageInfo->LinkData();
        curStageType = static_cast<StageType>(link.Type);
        curCheckTime = FInt(link.CheckTime);
        // The start point is a percentage of the duration: 40 of 2000 ms gives 800 ms.
        curStartCheckTime = curMaxDuration * FInt(link.StartCheckTimePoint) / FInt(100);
        curExecutionTime = FInt::Zero;
        return;
    }
    curExecutionTime = curExecutionTime + FrameMs();
    switch (curStageType) {
        // The window opens as soon as the check runs and lasts for CheckTime.
        case StageType::FrontCheck:
            TimeCheckLink();
            break;
        case StageType::BehindCheck:
            // Opens when the time left is no longer than CheckTime: with 3000 and 500 ms that is
            // after 2500. Both sides then fall by one frame per call, so the condition stays true
            // until the window closes.
            if (curMaxDuration - curExecutionTime <= curCheckTime) TimeCheckLink();
            break;
        case StageType::CustomCheck:
            // Opens at the percentage worked out on the first frame.
            if (curExecutionTime >= curStartCheckTime) TimeCheckLink();
            break;
        case StageType::None:
            break;
    }
}

void SkillProcess::TimeCheckLink() {
    if (!canLink) {
        canLink = true;
        CheckSkillState(SkillUIState::Use);
    }
    // The opening frame counts too. A window of 500 ms with frames of 50 closes in its tenth call,
    // and one no longer than a frame opens and closes within a single call.
    curCheckTime = curCheckTime - FrameMs();
    if (curCheckTime <= FInt::Zero) {
        if (canLink) {
            canLink = false;
            CheckSkillState(SkillUIState::Use);
        }
        // The window opens once per duration.
        checkLink = false;
    }
}

void SkillProcess::StopSkill() {
    // A write only on the steps it ends: every hero move stops the back-to-base skill, which
    // mostly is not running, and a count there would walk its hash again on each such frame.
    switch (curStep) {
        // From Consume on, a stopped skill still pays its cooldown.
        case SkillStep::Consume:
        case SkillStep::Stockpile:
        case SkillStep::Release:
        case SkillStep::Duration:
            Touch();
            End();
            // The cooldown begins at the machine's next step.
            curStep = SkillStep::CD;
            break;
        // Before Consume the skill goes straight back to idle without a cooldown.
        case SkillStep::Read:
        case SkillStep::Turn:
        case SkillStep::Prepare:
            Touch();
            End();
            Reset();
            break;
        // An idle machine, a running cooldown and the End step are left as they are, so a stop
        // cannot shorten a cooldown.
        default:
            break;
    }
    StopSounds();
}

// Unlike StopSkill this ends any step, a running cooldown included, and leaves the machine idle on
// stage 0.
void SkillProcess::Halt() {
    Touch();
    if (curStep != SkillStep::NoUse) {
        End();
        Reset();
    }
    StopSounds();
}

void SkillProcess::RestartCD() {
    Touch();
    // Arms the flag alone. The next ExecutionSkill loads the full cooldown again from the current
    // attributes and also rearms the events and sounds of that step.
    if (curStep == SkillStep::CD) resetCD = true;
}

// Covers the sounds of all stages, since one begun in an earlier stage may still be playing after
// a link.
void SkillProcess::StopSounds() {
    const int32_t role = RoleIndex();
    for (const SkillStage* row : stageInfos)
        if (row != nullptr)
            for (const int sound : row->SoundList()) SkillServices::Current().StopSound(sound, role);
}

// ---- [Events] ----------------------------------------------------------------------------

void SkillProcess::ProcessEvent(SkillStep step, FInt elapsed, FInt total, bool first) {
    const auto key = static_cast<int32_t>(step);
    // The iterator below serves the test alone. OwnStepEvents may switch to a new copy, so the
    // entry is looked up again there.
    bool found = false;
    if (stepEvents != nullptr) {
        const auto it = stepEvents->find(key);
        found = it != stepEvents->end() && !it->second.empty();
    }
    // Only a step that writes its events needs them as this process's own.
    std::vector<SkillStepEvent>* events =
        found && (first || processEvent) ? &OwnStepEvents()->at(key) : nullptr;
    if (first) {
        // Remembers for the following frames of the step whether it has events, so that a step
        // without them makes no private copy.
        processEvent = found;
        if (events != nullptr) {
            StepsWritten();
            for (SkillStepEvent& e : *events) {
                // Start points are percentages of the step's time: 25 of 2000 ms gives 500 ms.
                e.StartTime = total * FInt(e.StartPoint) / FInt(100);
                e.Processed = false;
            }
        }
    }
    if (!processEvent || events == nullptr) return;
    Unit* unit = GetUnit();
    for (SkillStepEvent& e : *events) {
        // Fires on the first frame whose elapsed time reaches the start time, and once per run of
        // the step.
        if (e.Processed || e.StartTime > elapsed) continue;
        if (unit != nullptr && unit->Buff) unit->Buff->AddBuff(e.EventId);
        StepsWritten();
        // Marked even when the unit or its buff list is missing, so the event is not tried again
        // on later frames.
        e.Processed = true;
    }
}

// Works as ProcessEvent does, with a flag and table of its own. Consume and Stockpile pass a total
// of zero, so their sounds all start in that single call.
void SkillProcess::PlaySound(SkillStep step, FInt elapsed, FInt total, bool first) {
    const auto key = static_cast<int32_t>(step);
    bool found = false;
    if (soundList != nullptr) {
        const auto it = soundList->find(key);
        found = it != soundList->end() && !it->second.empty();
    }
    std::vector<SkillStepSound>* sounds = found && (first || processSound) ? &OwnSounds()->at(key) : nullptr;
    if (first) {
        processSound = found;
        if (sounds != nullptr) {
            StepsWritten();
            for (SkillStepSound& s : *sounds) {
                s.StartTime = total * FInt(s.TimePoint) / FInt(100);
                s.Played = false;
            }
        }
    }
    if (!processSound || sounds == nullptr) return;
    const int32_t role = RoleIndex();
    for (SkillStepSound& s : *sounds) {
        if (s.Played || s.StartTime > elapsed) continue;
        SkillServices::Current().PlaySound(s.SoundID, role);
        StepsWritten();
        s.Played = true;
    }
}

// ---- [Queries] ---------------------------------------------------------------------------

void SkillProcess::CheckSkillState(SkillUIState state) {
    SkillModule* module = Module();
    // A detached skill reports nothing, nor does one without a module.
    if (module == nullptr || skill == nullptr || skill->Detached()) return;
    const int32_t id = skill->ID();
    const bool all = state == SkillUIState::All;
    // Only a shown skill has listeners (a headless battle's and the robots' have none): the
    // seconds' divisions are left out without one.
    if ((all || state == SkillUIState::CD) && !module->RefreshCd.empty())
        module->RefreshCd.Raise(id, Seconds(curCD), Seconds(curMaxCD));
    if ((all || state == SkillUIState::Duration) && !module->RefreshDuration.empty())
        module->RefreshDuration.Raise(id, Seconds(curDuration), Seconds(curMaxDuration));
    if ((all || state == SkillUIState::Read) && !module->RefreshRead.empty())
        module->RefreshRead.Raise(id, Seconds(curReadTime), Seconds(curMaxReadTime));
    if ((all || state == SkillUIState::Ban) && !module->RefreshBan.empty())
        module->RefreshBan.Raise(id, skill->Ban());
    if ((all || state == SkillUIState::Use) && !module->RefreshUse.empty())
        module->RefreshUse.Raise(id, CanPress(false));
}

const std::vector<Unit*>& SkillProcess::GetTarget(bool skillPos) {
    // The result is one list per process, refilled by each call; a caller that keeps the reference
    // sees it change at the next search.
    targets.clear();
    Unit* unit = GetUnit();
    IUnitRole* role = skill != nullptr ? skill->Role() : nullptr;
    if (unit == nullptr || role == nullptr || CurStageInfo == nullptr) return targets;
    SelfInfo self;
    self.Camp = unit->Camp();
    self.Own = role->Own();
    self.RoleIndex = role->GetRoleIndex();

    // The role's attack range is scaled by YardBasis for this one skill, and only if the role has
    // items; otherwise the stage's view radius is the reach.
    FInt reach = FInt::Zero;
    if (SkillId() == kFocusFireSkill && role->ItemIds() != nullptr)
        reach = role->MaxAttackRange() * Global::YardBasis;
    else if (const AttributeInfo* set = CurAttrib())
        reach = set->GetFinalAttrib(AttributeTarget::ViewRadius);
    RangeModeInfo area;
    area.RangeMode = 1;
    // The larger value wins: a stage range of 600 with a view radius of 900 searches 900.
    area.Radiu = std::max(CurStageInfo->ReleaseData().Range, reach.ToInt());

    SkillServices& services = SkillServices::Current();
    self.TransData = services.GetTransfromData(area, *unit, skillPos);
    // The stage's limit counts the units in its reach: capped before the range pass, the first
    // matches of the whole battle (towers and soldiers far off) would crowd out an enemy beside
    // the caster, and a taunt or a boarding would find nobody.
    TargetInfo& any = uncapped_;
    // Works on a copy, as the limit changed below belongs to the stage's row.
    any = CurStageInfo->TargetData();
    const int32_t max = any.Max;
    any.Max = -1;
    // The type search fills the list and the range search then narrows it, so the order of the two
    // calls matters.
    services.SearchTypeTarget(self, any, targets);
    services.SearchRangeTarget(self, area, targets);
    // Applied last, it keeps the first units in list order. A negative limit in the row means no
    // limit, and 0 leaves the list empty.
    if (max >= 0 && targets.size() > static_cast<size_t>(max)) targets.resize(static_cast<size_t>(max));
    // A search while the skill runs is its cast's (the press's own check counts in CheckTarget).
    if (!targets.empty() && curStep != SkillStep::NoUse) NoteTargetsFound();
    return targets;
}

void SkillProcess::NoteTargetsFound() {
    // Counts a cast at most once however often it searches; PressSkill clears the flag for the
    // next one.
    if (censusFound_) return;
    censusFound_ = true;
    BattleCensus::Note(CensusCount::SkillCastsWithTargets);
}

bool SkillProcess::CheckTarget() {
    // A stage that asks for no target passes without a search, as does a missing stage.
    if (CurStageInfo == nullptr || CurStageInfo->TargetData().Min < 1) return true;
    GetTarget(false);
    if (!targets.empty()) {
        // A cast follows the check that found its targets.
        NoteTargetsFound();
        return true;
    }
    SkillServices::Current().ShowMessage("无目标", RoleIndex());
    return false;
}

// Refills one member from the current stage and hands out a reference to it, so the next call
// overwrites what the caller holds.
SkillReleaseData& SkillProcess::GetReleaseData() {
    Touch();
    if (CurStageInfo == nullptr) {
        releaseData = SkillReleaseData{};
        return releaseData;
    }
    const SkillReleaseInfo& r = CurStageInfo->ReleaseData();
    const AttributeInfo* set = CurAttrib();
    const int32_t view = set != nullptr ? set->GetFinalAttrib(AttributeTarget::ViewRadius).ToInt() : 0;
    releaseData.Type = static_cast<SkillReleaseType>(r.Type);
    // The same rule as in GetTarget: the larger of the stage's range and its view radius.
    releaseData.ReleaseRange = FInt(std::max(r.Range, view));
    releaseData.Rad = FInt(r.Rad);
    releaseData.Length = FInt(r.Length);
    releaseData.Width = FInt(r.Width);
    releaseData.Radius = FInt(r.Radius);
    releaseData.OutOfCore = r.OutCore == 0;
    return releaseData;
}

bool SkillProcess::UseDir() const {
    // Uses the type stored by the last GetReleaseData, so that call has to come first for the
    // current stage. The test is a range over the enum, which makes the order of its values
    // matter.
    const int32_t t = static_cast<int32_t>(releaseData.Type);
    return t >= static_cast<int32_t>(SkillReleaseType::FullDirection) &&
           t <= static_cast<int32_t>(SkillReleaseType::DirectionRectangle);
}

// The camp field is a set of bits, so this is also true for a stage that targets other camps
// besides its own team.
bool SkillProcess::SameCamp() const {
    return CurStageInfo != nullptr &&
           (CurStageInfo->TargetData().Camp & static_cast<int>(UnitCamp::SelfTeam)) != 0;
}

std::string SkillProcess::Icon(int32_t stage) const {
    // -1 asks for the current stage; another index outside the list, or a stage without a row,
    // gives an empty name.
    if (stage == -1) return CurStageInfo != nullptr ? CurStageInfo->Icon : std::string();
    if (stage < 0 || static_cast<size_t>(stage) >= stageInfos.size() ||
        stageInfos[static_cast<size_t>(stage)] == nullptr)
        return std::string();
    return stageInfos[static_cast<size_t>(stage)]->Icon;
}

// ---- [8000/2017] -------------------------------------------------------------------------

void SkillProcess::BackBase_Interrupt() {
    SkillModule* module = Module();
    IUnitRole* role = skill != nullptr ? skill->Role() : nullptr;
    if (module == nullptr || role == nullptr) return;
    module->StopSkill(SkillId());
    // The stop itself goes through the module for both skills; the role is told for back to base
    // alone.
    if (SkillId() == SkillModule::kBackBaseSkill && GetUnit() != nullptr) role->BackBaseInterrupt();
}

void SkillProcess::BackBase_Interrupt(int32_t skillId, int32_t) {
    // Both skills hear their own press too, because PressSkill announces the cast before executing
    // it. Without this test a press would interrupt itself.
    if (skillId != SkillId()) {
        // Any other cast stops back to base and the frost field.
        BackBase_Interrupt();
        return;
    }
    // The own press restarts the stage from Read; the press itself executes it.
    End();
}

// ---- Hash --------------------------------------------------------------------------------

void SkillProcess::Unseal() {
    if (skill != nullptr) SkillManager::Instance().Unseal(*skill);
}

void SkillProcess::Hash(StateHasher& h) const {
    h.Label("own");
    // The process's own fields go in through one kept value, while the attribute sets below are
    // walked on each call.
    h.AddFolded(FoldedHash(), [this](StateHasher& inner) { HashOwn(inner); });
    h.Label("attrib");
    h.Add(static_cast<uint64_t>(attrib.size()));
    for (size_t i = 0; i < attrib.size(); ++i) {
        const StateHasher::Part part(h, "attrib", i);
        // Hashing whether a set exists keeps a missing set apart from one that is present.
        h.Add(attrib[i] != nullptr);
        if (attrib[i] != nullptr) attrib[i]->Hash(h);
    }
}

uint64_t SkillProcess::FoldedHash() const {
    // The kept value is returned as long as the change count stands still, so a hashed field
    // written without a count would leave an outdated hash.
    if (foldChanges_ == changes_) return foldValue_;
    StateHasher fresh;
    HashOwn(fresh);
    foldChanges_ = changes_;
    foldValue_ = fresh.Value();
    return foldValue_;
}

void SkillProcess::HashOwn(StateHasher& h) const {
    h.Label("curStep");
    h.Add(static_cast<int32_t>(curStep));
    h.Label("stageNum");
    h.Add(stageNum);
    h.Label("curStage");
    h.Add(curStage);
    h.Label("nextStage");
    h.Add(nextStage);
    const bool flags[] = {enable_,       freeCD,           processEvent,  processSound,
                          resetReadTime, resetPrepareTime, resetDuration, checkLink,
                          canLink,       resetCheck,       resetCD};
    uint64_t bits = 0;
    // Bit i stands for the flag at index i: enable_ and resetCD alone give 1 + 1024 = 1025. A new
    // flag has to go into the array and the label at the same place.
    for (size_t i = 0; i < sizeof(flags) / sizeof(flags[0]); ++i)
        if (flags[i]) bits |= uint64_t{1} << i;
    h.Label(
        "flags(enable_,freeCD,processEvent,processSound,resetReadTime,resetPrepareTime,resetDuration,"
        "checkLink,canLink,resetCheck,resetCD)");
    h.Add(bits);
    // A table of the fields, not of their values: nothing to fill on each call.
    static constexpr std::pair<const char*, FInt SkillProcess::*> fields[] = {
        {"curReadTime", &SkillProcess::curReadTime},
        {"curMaxReadTime", &SkillProcess::curMaxReadTime},
        {"curPrepareTime", &SkillProcess::curPrepareTime},
        {"curMaxPrepareTime", &SkillProcess::curMaxPrepareTime},
        {"curDuration", &SkillProcess::curDuration},
        {"curMaxDuration", &SkillProcess::curMaxDuration},
        {"curCheckTime", &SkillProcess::curCheckTime},
        {"curStartCheckTime", &SkillProcess::curStartCheckTime},
        {"curExecutionTime", &SkillProcess::curExecutionTime},
        {"curMaxCD", &SkillProcess::curMaxCD},
        {"curCD", &SkillProcess::curCD}};
    // The running countdown is the item's to add, beside its kept hash.
    const FInt* ticking = TickingTimer();
    for (const auto& [name, field] : fields) {
        // Compares addresses, not values, so another timer that happens to hold the same time is
        // still hashed.
        if (&(this->*field) == ticking) continue;
        h.Label(name);
        h.Add(this->*field);
    }
    h.Label("curStageType");
    h.Add(static_cast<int32_t>(curStageType));
    h.Label("buffIds");
    // The length goes in before the ids, which marks where this list ends and the next field
    // begins.
    h.Add(static_cast<uint64_t>(buffIds.size()));
    for (const int32_t id : buffIds) h.Add(id);
    h.Label("stageSteps");
    // Keyed by its own write count, so the step records are not walked again when only other
    // fields have changed. Each write to a record needs StepsWritten for this.
    h.AddKept(keptSteps_, stepWrites_, [this](StateHasher& f) { HashSteps(f); });
    h.Label("releaseData.Type");
    h.Add(static_cast<int32_t>(releaseData.Type));
    h.Label("releaseData.ReleaseRange");
    h.Add(releaseData.ReleaseRange);
    h.Label("releaseData.OutOfCore");
    h.Add(releaseData.OutOfCore);
    // targets is a scratch list refilled before every use: left out.
}

void SkillProcess::HashSteps(StateHasher& h) const {
    for (size_t i = 0; i < stageSteps_.size(); ++i) {
        const StageSteps& s = stageSteps_[i];
        const StateHasher::Part part(h, "stageSteps", i);
        h.Label("events(step,EventId,StartTime,Processed)");
        // Reads through Events, so a private copy that still equals the row's table adds the same
        // values as the shared one.
        for (const auto& [step, events] : s.Events()) {
            h.Add(step);
            for (const SkillStepEvent& e : events) {
                h.Add(e.EventId);
                h.Add(e.StartTime);
                h.Add(e.Processed);
            }
        }
        h.Label("sounds(step,SoundID,StartTime,Played)");
        for (const auto& [step, sounds] : s.Sounds()) {
            h.Add(step);
            for (const SkillStepSound& snd : sounds) {
                h.Add(snd.SoundID);
                h.Add(snd.StartTime);
                h.Add(snd.Played);
            }
        }
    }
}

}  // namespace naval
