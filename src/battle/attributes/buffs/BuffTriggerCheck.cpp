/*
 * Decides whether one sub-condition of a buff trigger holds for a battle event. Passes first
 * handles the two kinds that need no event record, the random draw and the running-skill test,
 * then rejects a null record and picks the rule for the remaining kinds. Each rule fetches its own
 * parameter record through SubData and compares it with the event's values, mostly as bit masks,
 * where one shared bit is enough. Nothing is kept between calls; the random generator's state is
 * what a Probability test moves on.
 */
#include "battle/attributes/buffs/BuffTriggerCheck.h"

#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/buffs/BuffTriggerRecords.h"
#include "battle/common/LockStepTools.h"

namespace naval {

namespace {

using Sub = TAction::BuffTriggerSubCondition;

// The cast gives null both for an empty record and for one of another class than the kind expects,
// so each caller tests the result and fails the sub-condition on null.
template <class T>
const T* SubData(const TAction::BTSData& sub) {
    return dynamic_cast<const T*>(sub.data.get());
}

// A missing unit gives 0, which shares no bit with any mask.
int32_t MainTypeBits(const Unit* u) {
    return u != nullptr ? static_cast<int32_t>(u->MainType()) : 0;
}

// A positive skillId takes precedence: the event must come from that skill and, unless skillStage
// is negative, from that stage. Otherwise a positive specialSkillId restricts only that one skill:
// with specialSkillId 1200 and skillStage 1, skill 1300 passes at any stage but 1200 only at stage
// 1. With neither id set everything passes and the stage is ignored.
bool SkillIdRule(const TAction::BTSTargetSkillId& d, const BuffCheckInfo& info) {
    const bool stageOk = d.skillStage < 0 || d.skillStage == info.SkillStage;
    if (d.skillId > 0) return info.SkillId == d.skillId && stageOk;
    if (d.specialSkillId > 0) return info.SkillId != d.specialSkillId || stageOk;
    return true;
}

// Without a positive skillId there is nothing to ask, so the test passes even with no owner. With
// one, a missing owner, role or skill module fails it.
bool InExecution(const TAction::BTSSkillIdInExecution& d, const Unit* owner) {
    if (d.skillId <= 0) return true;
    const IUnitRole* role = owner != nullptr ? owner->WarRole() : nullptr;
    const SkillModule* skills = role != nullptr ? role->Skill() : nullptr;
    return skills != nullptr && skills->SkillInExecution(d.skillId, d.skillStage, false);
}

// The mask bits are alternatives: 1 accepts the owner's camp, 2 any other camp, 4 the neutral
// team. A mask of 5 takes own and neutral targets; a mask of 0 takes none.
bool CampRule(int32_t mask, const BuffCheckInfo& info, const Unit* owner) {
    if (info.Target == nullptr || owner == nullptr) return false;
    const int32_t ownCamp = static_cast<int32_t>(owner->Camp());
    if ((mask & 1) != 0 && info.TargetCamp == ownCamp) return true;
    if ((mask & 2) != 0 && info.TargetCamp != ownCamp) return true;
    if ((mask & 4) != 0 && info.TargetCamp == static_cast<int32_t>(UnitCamp::NeutralTeam)) return true;
    return false;
}

}  // namespace

bool BuffTriggerCheck::Passes(const TAction::BTSData& sub, const BuffCheckInfo* info, const Unit* owner) {
    // The draw comes first and always: whether the test counts is decided by the caller.
    if (sub.type == Sub::Probability) {
        // Drawn before the parameter record is looked at, so a mismatched record still uses up one
        // number and later draws keep their place in the sequence.
        const int32_t r = LockStepTools::RandomNum_Int(0, 100, 0);
        const auto* d = SubData<TAction::BTSProbability>(sub);
        // r is 0..99: a chance of p passes p draws in a hundred (0 never, 100 always).
        return d != nullptr && r < d->probability;
    }
    // Placed ahead of the null check on info because it reads only the owner, so it also works for
    // events that carry no record.
    if (sub.type == Sub::SkillIdInExecution) {
        const auto* d = SubData<TAction::BTSSkillIdInExecution>(sub);
        return d != nullptr && InExecution(*d, owner);
    }
    if (info == nullptr) return false;
    const BuffCheckInfo& i = *info;
    switch (sub.type) {
        case Sub::SelfType: {
            const auto* d = SubData<TAction::BTSSelfType>(sub);
            return d != nullptr && i.Self != nullptr && (d->selfType & MainTypeBits(i.Self)) != 0;
        }
        case Sub::DamageSource: {
            const auto* d = SubData<TAction::BTSDamageSource>(sub);
            return d != nullptr && (d->damageSource & static_cast<int32_t>(i.DamageSource)) != 0;
        }
        case Sub::DamageType: {
            const auto* d = SubData<TAction::BTSDamageType>(sub);
            // An event with damage type 0 passes whatever the mask, unlike the source and effect
            // tests, where 0 matches nothing.
            return d != nullptr && (i.DamageType == 0 || (d->damageType & i.DamageType) != 0);
        }
        case Sub::AttackeeType: {
            const auto* d = SubData<TAction::BTSAttackeeType>(sub);
            return d != nullptr && i.Attackee != nullptr && (d->attackeeType & MainTypeBits(i.Attackee)) != 0;
        }
        case Sub::AttackerType: {
            const auto* d = SubData<TAction::BTSAttackerType>(sub);
            return d != nullptr && i.Attacker != nullptr && (d->attackerType & MainTypeBits(i.Attacker)) != 0;
        }
        case Sub::DamageEffect: {
            const auto* d = SubData<TAction::BTSDamageEffect>(sub);
            return d != nullptr && (d->damageEffect & i.DamageEffect) != 0;
        }
        case Sub::OnceDamageMinValue: {
            // The lower test of a damage window: passes for a hit at or below its value (the upper
            // test below takes hits at or above its own), so the two together keep hits between them.
            const auto* d = SubData<TAction::BTSOnceDamageMinValue>(sub);
            // A -1 on either side fails the test instead of lifting the limit. With a value of 500
            // here and 200 in the upper test, hits from 200 to 500 pass both.
            return d != nullptr && d->onceLimitMinValue != -1 && i.DamageValue != -1 &&
                   i.DamageValue <= d->onceLimitMinValue;
        }
        case Sub::OnceDamageMaxValue: {
            // At or above the value.
            const auto* d = SubData<TAction::BTSOnceDamageMaxValue>(sub);
            return d != nullptr && d->onceLimitMaxValue != -1 && i.DamageValue != -1 &&
                   i.DamageValue >= d->onceLimitMaxValue;
        }
        case Sub::TargetSkillId: {
            const auto* d = SubData<TAction::BTSTargetSkillId>(sub);
            return d != nullptr && SkillIdRule(*d, i);
        }
        case Sub::IndirectExecution: {
            const auto* d = SubData<TAction::BTSIndirectExecution>(sub);
            return d != nullptr && d->status == i.IndirectExecution;
        }
        case Sub::TargetCamp: {
            const auto* d = SubData<TAction::BTSTargetCamp>(sub);
            return d != nullptr && CampRule(d->camp, i, owner);
        }
        case Sub::TargetType: {
            const auto* d = SubData<TAction::BTSTargetType>(sub);
            // The type comes from the event record, not from the unit; Target only has to be
            // present.
            return d != nullptr && i.Target != nullptr && (d->type & i.TargetMainType) != 0;
        }
        default:
            return false;
    }
}

}  // namespace naval
