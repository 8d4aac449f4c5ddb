/*
 * Runs a mine from its throw to its blast. Active steps through the states: flight to the landing
 * point, waiting for a target in touch range, a fuse, the blast, and the stop. A mine that nobody
 * touches within its duration goes straight to the stop without a blast. Waiting and fuse share
 * one timer, currTime, and the view is told of flight, landing, blast and removal along the way.
 */
#include "battle/actions/skills/objects/Mine.h"

#include <memory>
#include <optional>
#include <string>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillRecordText.h"
#include "battle/actions/skills/objects/ProtuctManager.h"
#include "battle/actions/units/ISkillEffectsView.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/ActionUtil.h"
#include "battle/attributes/AttributePool.h"
#include "battle/attributes/BattleData.h"
#include "battle/common/BattleCensus.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"

namespace naval {

namespace {

// Table units. The blast reaches further than the trigger: a target 240 away does not set the mine
// off, but is hit when another one does.
constexpr int32_t kTouchRadius = 220;
constexpr int32_t kHurtRadius = 250;

FInt FrameMs() {
    return Global::detalTime * FInt(1000);
}

}  // namespace

Mine* Mine::Create(ProtuctManager& manager, Unit* owner, const TransformData* data, int32_t skillId,
                   std::string_view buffIds, int32_t name) {
    auto mine = std::make_unique<Mine>(owner, data, skillId, buffIds);
    mine->Name = name;
    // Without a landing point the mine is neither counted nor registered, and is destroyed on
    // return.
    if (!mine->endTrans) {
        mine->ToStop();
        return nullptr;
    }
    BattleCensus::Note(CensusCount::MinesLaid);
    mine->manager_ = &manager;
    return static_cast<Mine*>(manager.Add(std::move(mine)));
}

Mine::Mine(Unit* ownerUnit, const TransformData* data, int32_t skill, std::string_view buffIdText)
    : Protuct(ownerUnit) {
    targetInfo.Camp = 6;
    targetInfo.Type = 3;
    targetInfo.IsUnit = 0;
    targetInfo.Max = -1;
    touchRange.RangeMode = 1;
    touchRange.Radiu = kTouchRadius;
    hurtRange.RangeMode = 1;
    hurtRange.Radiu = kHurtRadius;
    if (ownerUnit != nullptr) {
        // The flight starts at the owner's skill position at the moment of creation; later moves
        // of the owner do not shift it.
        stratTrans.Pos = ownerUnit->SkillPos;
        stratTrans.Orientation = ownerUnit->SkillOrientation;
    }
    if (data != nullptr) endTrans = *data;

    // A skill the owner lacks: a blank set, no buffs.
    if (TakeSkillAttributes(ownerUnit, skill))
        buffIds = ParseIdList(buffIdText, "mine " + std::to_string(skill) + " buff ids");
    targets_.reserve(16);
    use = true;
    // Has to come after endTrans is set, since it copies the landing point into the search data.
    SetTransData();
}

Mine::~Mine() {
    ToStop();
}

// Without an owner the camp and role stay at their defaults. The search is centred on the landing
// point from the start, even while the mine still flies.
void Mine::SetTransData() {
    if (Unit* o = Owner()) {
        selfData.Camp = o->Camp();
        if (IUnitRole* role = o->WarRole()) {
            selfData.Own = role->Own();
            selfData.RoleIndex = role->GetRoleIndex();
        }
    }
    if (!endTrans) return;
    TransformData t;
    t.Pos = endTrans->Pos;
    t.Orientation = endTrans->Orientation;
    t.Radiu = Global::RangeConversion(FInt(kTouchRadius));
    selfData.TransData = t;
}

void Mine::ToStop() {
    // Must come before use is cleared: the flag makes sure the view hears of the removal once,
    // though the destructor calls ToStop again.
    if (use) ISkillEffectsView::Current().MineGone(*this);
    if (attribute != nullptr) {
        AttributePool::Instance().RemoveAttrib(attribute);
        attribute = nullptr;
    }
    use = false;
}

void Mine::Active() {
    // Cleared every frame, so it is true only from the blast until the next Active.
    blasted_ = false;
    switch (state) {
        case 0:
            if (!ShowToPos()) {
                if (endTrans)
                    ISkillEffectsView::Current().MineLanded(*this, endTrans->Pos, endTrans->Orientation);
                state = 1;
            }
            break;
        case 1:
            // A touch on the last waiting frame still wins. With a duration of 10000 and currTime
            // at 9950, the reset leaves 50 after the count below, so the state stays 2 instead of
            // becoming 4.
            if (SearchTarget()) {
                currTime = FInt::Zero;
                state = 2;
            }
            // Counted whatever the search found: a detecting mine has one frame of its fuse behind it.
            if (ProcessDuration()) state = 4;
            break;
        case 2:
            // The fuse does not search again: once touched, the mine blows even if the target has
            // left.
            if (ProcessDelay()) state = 3;
            break;
        case 3:
            // Widens the search data to match hurtRange before the blast searches; until now it
            // held the touch radius.
            selfData.TransData.Radiu = Global::RangeConversion(FInt(kHurtRadius));
            BattleCensus::Note(CensusCount::MinesBlown);
            blasted_ = true;
            AttackTarget();
            state = 4;
            break;
        default:
            ToStop();
            break;
    }
}

bool Mine::ShowToPos() {
    // The flying model keeps its own pace (20 world units a second): it may not have reached the
    // landing point when the mine lands.
    if (endTrans)
        ISkillEffectsView::Current().MineFlying(*this, stratTrans.Pos, endTrans->Pos,
                                                20.0f * Global::detalTime.ToFloat());
    // The flight is a fixed time, whatever the distance.
    showTime = showTime + FrameMs();
    // True while still flying. With 50 ms frames and a delayToStart of 1000, the 20th call returns
    // false and the mine lands.
    return showTime < delayToStart;
}

bool Mine::SearchTarget() {
    // A registered mine asks the manager's target lookup; one built without Create falls back to
    // the general search.
    if (manager_ != nullptr) return manager_->Targets().AnyInRange(selfData, targetInfo, touchRange);
    return ActionUtil::AnyTargetInRange(selfData, targetInfo, touchRange);
}

bool Mine::ProcessDuration() {
    currTime = currTime + FrameMs();
    return currTime >= duration;
}

bool Mine::ProcessDelay() {
    currTime = currTime + FrameMs();
    return currTime >= delay;
}

void Mine::AttackTarget() {
    // Shown before the search, so a blast that hits nobody is still seen.
    ISkillEffectsView::Current().MineBlast(*this);
    targets_.clear();
    ActionUtil::SearchTypeTarget(selfData, targetInfo, targets_);
    if (targets_.empty()) return;
    ActionUtil::SearchRangeTarget(selfData, hurtRange, targets_);
    // Death is checked right before each hit, so a unit that died earlier in this loop is passed
    // over.
    for (Unit* u : targets_)
        if (u != nullptr && !u->Dead()) AttackTarget(u);
}

void Mine::AttackTarget(Unit* target) {
    AttributePool& pool = AttributePool::Instance();
    // An owner whose role has left the battle deals no damage; the buffs still apply.
    if (Unit* attacker = Owner(); attacker != nullptr && attacker->CurrentAttrib() != nullptr) {
        BattleData request;
        request.Attacker = attacker;
        request.AttackerAttrib = pool.GetAttrib(attacker->CurrentAttrib());
        request.Source = DamageSource::Skill;
        request.SubAttrib = pool.GetAttrib(attribute);
        request.SkillID = skillId;
        request.Stage = skillStage;
        request.SkillLevel = skillLevel;
        const AttributeInfo* current = target->CurrentAttrib();
        // A target without current attributes is passed on with null.
        request.Compute(target, current != nullptr ? pool.GetAttrib(current) : nullptr, 3, std::nullopt);
    }
    // A target killed by the damage gets no buffs.
    if (target->Dead() || !target->Buff) return;
    for (const int32_t id : buffIds) target->Buff->AddBuff(id);
}

void Mine::Hash(StateHasher& h) const {
    h.Label("Mine");
    h.Add(uint32_t{1});
    HashBase(h);
    h.Add(Name);
    h.Add(state);
    h.Add(showTime);
    h.Add(currTime);
    // The flag goes in first, so a mine without a landing point differs from one whose landing
    // point is all zeros.
    h.Add(endTrans.has_value());
    if (endTrans) {
        h.Add(endTrans->Pos);
        h.Add(endTrans->Orientation);
    }
    h.Add(selfData.TransData.Pos);
    h.Add(selfData.TransData.Radiu);
    h.Add(static_cast<int32_t>(selfData.Own));
    h.Add(selfData.RoleIndex);
    h.Add(skillId);
    h.Add(skillStage);
    h.Add(skillLevel);
    // The count marks where the id list ends in the hash.
    h.Add(static_cast<uint64_t>(buffIds.size()));
    for (const int32_t id : buffIds) h.Add(id);
}

}  // namespace naval
