/*
 * Holds one skill of a role: its table row, source, level and ban state, with the step machine
 * kept in an owned SkillProcess. ReSet binds the item and must come first; queries before it fall
 * back to null, zero, false or empty values. FixedUpdate then drives the process until Detach
 * halts it. Changes to the item's own state call Wrote(), which the cached state hash relies on to
 * notice them.
 */
#include "battle/actions/skills/SkillItem.h"

#include "battle/actions/skills/SkillManager.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillProcess.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/common/StateHasher.h"
#include "foundation/tables/SkillBase.h"

namespace naval {

// Defined here, where SkillProcess is a complete type, because the owning pointer has to be able
// to delete it.
SkillItem::SkillItem() = default;
SkillItem::~SkillItem() = default;

void SkillItem::ReSet(SkillModule* module, const SkillBase* skillBase, IUnitRole* warRole, SkillSource source,
                      int32_t itemId) {
    Wrote();
    module_ = module;
    baseData_ = skillBase;
    role_ = warRole;
    itemId_ = itemId;
    source_ = source;
    // MixSkill starts every skill at level 1. Otherwise a ship skill with Passive 0 starts at 0,
    // while passive, innate and item skills start at 1.
    if (SkillModule::Mode == SkillMode::MixSkill)
        _level = 1;
    else
        _level = (skillBase != nullptr && skillBase->Passive != 0) || source == SkillSource::Innate ||
                         source == SkillSource::Item
                     ? 1
                     : 0;
    // A rebound item keeps its process object. Level and base data are already set here, so Init
    // and RefreshAttrib work from the new values.
    if (process_) {
        process_->skill = this;
        process_->Init(true);
        process_->RefreshAttrib();
    } else {
        process_ = std::make_unique<SkillProcess>(this);
    }
}

void SkillItem::UpLevel() {
    Wrote();
    // Counts from the effective level, not the stored one: under MixSkill an active ship skill
    // whose owner is level 5 stores 6, yet Level() still answers 5.
    _level = Level() + 1;
    if (process_) process_->RefreshAttrib();
}

bool SkillItem::CanPress() const {
    return process_ != nullptr && process_->CanPress(false);
}

bool SkillItem::CanPressOnAI() const {
    return process_ != nullptr && process_->CanPress(true);
}

bool SkillItem::IsReleaseing() const {
    return process_ != nullptr && process_->curStep != SkillStep::NoUse &&
           process_->curStep != SkillStep::End;
}

bool SkillItem::SameCamp() const {
    return process_ != nullptr && process_->SameCamp();
}

const std::vector<Unit*>* SkillItem::GetTaget(bool skillPos) {
    return process_ != nullptr ? &process_->GetTarget(skillPos) : nullptr;
}

std::string SkillItem::GetICON(int32_t stage) const {
    return process_ != nullptr ? process_->Icon(stage) : std::string();
}

void SkillItem::BanSkill(bool ban) {
    Wrote();
    ban_ = ban;
    // The flag changes even on a detached item; only the event is withheld.
    if (module_ != nullptr && !detached_) module_->RefreshBan.Raise(ID(), ban);
}

void SkillItem::FixedUpdate() {
    if (process_ && !detached_) process_->ExecutionSkill();
}

int32_t SkillItem::ID() const {
    return baseData_ != nullptr ? baseData_->ID : 0;
}

std::string SkillItem::Name() const {
    return baseData_ != nullptr ? baseData_->Name : std::string();
}

std::string SkillItem::Desc() const {
    return baseData_ != nullptr ? baseData_->Desc : std::string();
}

std::string SkillItem::StageID() const {
    return baseData_ != nullptr ? baseData_->StageID : std::string();
}

bool SkillItem::IsPassive() const {
    return baseData_ != nullptr && baseData_->Passive == 1;
}

// Inline into the state hash's walk of every skill as well.
[[gnu::always_inline]] inline int32_t SkillItem::LevelNow() const {
    // Innate and item skills keep their own level in both modes, and so do passives below.
    if (source_ == SkillSource::Innate || source_ == SkillSource::Item) return _level;
    if (IsPassive()) return _level;
    // Under MixSkill an active ship skill is as strong as its owner.
    if (SkillModule::Mode == SkillMode::MixSkill && role_ != nullptr && role_->HasExp())
        return role_->Level();
    return _level;
}

int32_t SkillItem::Level() const {
    return LevelNow();
}

int32_t SkillItem::NowStage() const {
    return process_ != nullptr ? process_->curStage : -1;
}

// Points at the process's own list, so it shows later changes and must not outlive the process.
const std::vector<const AttributeInfo*>* SkillItem::Attrib() const {
    return process_ != nullptr ? &process_->attrib : nullptr;
}

const std::vector<int32_t>* SkillItem::BuffIds() const {
    return process_ != nullptr ? &process_->buffIds : nullptr;
}

Unit* SkillItem::GetUnit() const {
    return role_ != nullptr ? role_->GetUnit() : nullptr;
}

void SkillItem::Detach() {
    // Repeated calls do nothing, so the process is halted once per detachment.
    if (detached_) return;
    Wrote();
    detached_ = true;
    if (process_) process_->Halt();
}

// Lifts the block on FixedUpdate and tells the manager; it does not restart a cast that Detach
// halted.
void SkillItem::Attach() {
    if (!detached_) return;
    Wrote();
    detached_ = false;
    SkillManager::Instance().NoteAttached(handle_);
}

void SkillItem::Orphan() {
    // Detaching comes first so that Halt still runs with the module and role in place. The base
    // data stays, so ID() keeps answering.
    Detach();
    Wrote();
    module_ = nullptr;
    role_ = nullptr;
}

// Gathers what decides whether the kept hash still holds. Level and role index are read afresh
// because they can follow the owner without a Wrote() here, and the attribute sets are counted for
// the same reason.
[[gnu::always_inline]] inline SkillItem::HashMark SkillItem::Mark() const {
    HashMark mark;
    mark.changes = changes_;
    mark.level = LevelNow();
    mark.role = role_ != nullptr ? role_->GetRoleIndex() : 0;
    if (process_) {
        mark.processChanges = process_->Changes();
        for (const AttributeInfo* set : process_->attrib)
            if (set != nullptr) mark.setChanges += set->Changes();
    }
    return mark;
}

void SkillItem::Hash(StateHasher& h) const {
    const auto walk = [this](StateHasher& f) { HashValues(f); };
    // The running countdown moves on every frame of a cast and its cooldown, without the mark.
    const FInt* ticking = process_ != nullptr ? process_->TickingTimer() : nullptr;
    // With no countdown running, the kept hash is the whole contribution. Otherwise the timer is
    // added beside it, so a cast in progress does not force a full walk each frame.
    if (ticking == nullptr) {
        h.AddKept(keptHash_, Mark(), walk);
        return;
    }
    const StateHasher::Whole cast(h, "cast");
    h.AddKept(keptHash_, Mark(), walk);
    h.Label("ticking");
    h.Add(*ticking);
}

// Gives the item's hash as a number without a caller's hasher. The kept part goes in before the
// timer bits, the order Hash uses; change both together.
uint64_t SkillItem::Value(bool keep) const {
    const auto walk = [this](StateHasher& f) { HashValues(f); };
    const HashMark mark = Mark();
    const uint64_t kept = keep ? keptHash_.Current(mark, walk) : keptHash_.Peek(mark, walk);
    const FInt* ticking = process_ != nullptr ? process_->TickingTimer() : nullptr;
    if (ticking == nullptr) return kept;
    // As the Whole of Hash gives it.
    statemix::Mix cast;
    cast.Add(kept);
    cast.Add(StateHasher::Bits(*ticking));
    return cast.PartValue();
}

void SkillItem::Unseal() {
    SkillManager::Instance().Unseal(*this);
}

void SkillItem::HashValues(StateHasher& h) const {
    h.AddKeptRuns(
        keptRuns_,
        [this](StateHasher& f) {
            f.Label("source_");
            f.Add(static_cast<int32_t>(source_));
            f.Label("itemId_");
            f.Add(itemId_);
            f.Label("_level");
            f.Add(_level);
            f.Label("ban_");
            f.Add(ban_);
            f.Label("detached_");
            f.Add(detached_);
        },
        MemberRun(itemId_, source_), MemberRun(_level, detached_));
    // These come through pointers or from the owner, so they are hashed outside the runs of stored
    // members.
    h.Label("ID");
    h.Add(baseData_ != nullptr ? baseData_->ID : 0);
    h.Label("Level");
    h.Add(LevelNow());
    h.Label("role_");
    h.Add(role_ != nullptr ? role_->GetRoleIndex() : 0);
    h.Label("process_");
    if (process_) {
        const StateHasher::Part part(h, "process_");
        process_->Hash(h);
    } else {
        // A fixed marker stands in for the absent process, so the label is still followed by a
        // value.
        h.Add(static_cast<uint64_t>(0x5C11));
    }
}

}  // namespace naval
