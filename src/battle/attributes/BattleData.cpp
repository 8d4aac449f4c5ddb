/*
 * Turns one attack request into damage on one victim. Compute combines the attacker's two sets
 * into a normal and an armour output, cuts both by the victim's reductions, and hands the result
 * to the attacker's OnHit and then the victim's OnHurt. It gives the victim's set back on every
 * return, while the attacker's sets stay with the request until Release, so one request can be
 * computed against several victims.
 */
#include "battle/attributes/BattleData.h"

#include <memory>
#include <string>
#include <utility>

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributePool.h"
#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/common/BattleCensus.h"
#include "battle/common/BattleSession.h"
#include "battle/common/StateHasher.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

// The critical multiplier used when the sets give less than 1.
constexpr FInt kCritFloor = FInt::FromRaw(FInt::ONE + FInt::HALF);
const FInt kPercent = FInt(100);

// (base A + base S) x ((1 + percent A / 100) + percent S / 100), bases and percents as stored.
FInt Output(const AttributeInfo& a, const AttributeInfo& s, AttributeTarget at) {
    // The percents of both sets add up and do not compound: bases 100 and 20 with percents 10 and
    // 5 give 120 x 1.15, about 138.
    const FInt bases = a.GetBaseValue(at) + s.GetBaseValue(at);
    const FInt factor = (FInt::One + a.GetPercent(at) / kPercent) + s.GetPercent(at) / kPercent;
    return bases * factor;
}

// The victim's share: output x (1 - final reduction). The percent is capped below 100, but a
// base value can still take the reduction past 1: a hit then deals nothing rather than healing.
FInt Reduced(FInt output, const AttributeInfo& victim, AttributeTarget reduction) {
    // Output 200 against a reduction of 0.25 leaves 150; a reduction of 1.2 makes the share
    // negative, and the hit deals 0.
    const FInt share = FInt::One - victim.GetFinalValue(reduction);
    return share > FInt::Zero ? output * share : FInt::Zero;
}

// Passes over null, sets already returned and sets the pool never lent, so callers may hand in a
// set of their own without the error line RemoveAttrib would write.
void GiveBack(AttributeInfo* set) {
    AttributePool& pool = AttributePool::Instance();
    if (pool.IsLent(set)) pool.RemoveAttrib(set);
}

std::string NameOf(const Unit* unit) {
    return unit->WarRole() != nullptr ? unit->WarRole()->Name() : std::to_string(unit->UnitID());
}

}  // namespace

// The caller must not use attackeeAttrib after this call if it came from the pool, whatever the
// result.
BattleData::Result BattleData::Compute(Unit* attackee, AttributeInfo* attackeeAttrib, int32_t,
                                       const std::optional<ReboundDamageInfo>& reboundInfo) {
    if (Attacker == nullptr || AttackerAttrib == nullptr || SubAttrib == nullptr ||
        attackeeAttrib == nullptr || attackee == nullptr) {
        Debug::LogWarning("攻击计算数据不足");
        GiveBack(attackeeAttrib);
        return Result::Incomplete;
    }
    // Tested before the roll and the records: a refused hit draws no random number and reaches
    // neither OnHit nor OnHurt.
    if (!attackee->CanHurt()) {
        if (!attackee->Dead()) {
            std::string line = NameOf(attackee);
            line.insert(0, 1, '[');
            line += "]当前免疫伤害，不可被攻击";
            Debug::Log(line);
        }
        GiveBack(attackeeAttrib);
        return Result::CannotHurt;
    }

    const AttributeInfo& a = *AttackerAttrib;
    const AttributeInfo& s = *SubAttrib;
    const AttributeInfo& v = *attackeeAttrib;
    FInt normalOut = FInt::Zero;
    FInt armorOut = FInt::Zero;
    FInt normalDamage = FInt::Zero;
    FInt armorDamage = FInt::Zero;
    bool crit = false;
    if (Source == DamageSource::Weapon) {
        // Only the attacker's own chance is split over the weapons: 30 with WeaponNum 3, plus 5
        // from SubAttrib, gives 15, so a roll below 15 can be critical.
        const FInt chance = a.GetFinalValue(AttributeTarget::CritProbability) / FInt(WeaponNum) +
                            s.GetFinalValue(AttributeTarget::CritProbability);
        FInt mult = a.GetFinalValue(AttributeTarget::Crit) + s.GetFinalValue(AttributeTarget::Crit);
        // A sum of 0.8 becomes 1.5, but exactly 1 stays 1 and then fails the test below, so such a
        // hit is never critical.
        if (mult < FInt::One) mult = kCritFloor;
        // Drawn for every weapon request that gets this far, whatever the chance.
        const int32_t roll = LockStepTools::RandomNum_Int(0, 100, 0);
        // The roll stays a statement of its own: inside this condition it would be skipped
        // whenever mult is 1.
        crit = mult > FInt::One && roll < chance.ToInt();
        const FInt scale = crit ? mult : FInt::One;
        normalOut = Output(a, s, AttributeTarget::WeaponAttack) * scale;
        armorOut = Output(a, s, AttributeTarget::WeaponArmorBreak) * scale;
        normalDamage = Reduced(normalOut, v, AttributeTarget::WeaponAttackReduction);
        armorDamage = Reduced(armorOut, v, AttributeTarget::WeaponArmorBreakReduction);
        // Only the damage is wiped. The outputs stay, so the record still names its damage types
        // and OnHit still runs; skill hits do not look at Ghost.
        if (attackee->Ghost) {
            normalDamage = FInt::Zero;
            armorDamage = FInt::Zero;
        }
    } else if (Source == DamageSource::Skill) {
        // Skills neither roll nor scale, so their record always carries the normal effect.
        normalOut = Output(a, s, AttributeTarget::SkillAttack);
        armorOut = Output(a, s, AttributeTarget::SkillArmorBreak);
        normalDamage = Reduced(normalOut, v, AttributeTarget::SkillAttackReduction);
        armorDamage = Reduced(armorOut, v, AttributeTarget::SkillArmorBreakReduction);
    }

    BuffCheckInfo record;
    record.Attackee = attackee;
    record.Attacker = Attacker;
    // The type follows the outputs, not the damage: a normal output of 50 that is reduced to 0
    // still sets the normal bit.
    record.DamageType =
        (normalOut > FInt::Zero ? kDamageTypeNormal : 0) | (armorOut > FInt::Zero ? kDamageTypeArmor : 0);
    record.DamageSource = Source;
    record.DamageEffect = crit ? kDamageEffectCrit : kDamageEffectNormal;
    record.NormalOutputValue = normalOut;
    record.ArmorOutputValue = armorOut;
    record.NormalDamageValue = normalDamage;
    record.ArmorDamageValue = armorDamage;
    // The single-damage trigger tests read the whole damage of the hit, before shields.
    record.DamageValue = (normalDamage + armorDamage).ToInt();
    record.SkillId = SkillID;
    record.SkillStage = Stage;
    record.IndirectExecution = 0;
    const FInt dealt = normalDamage + armorDamage;
    if (Source != DamageSource::None)
        BattleCensus::NoteDamage(
            Source == DamageSource::Weapon ? CensusCount::WeaponDamage : CensusCount::SkillDamage, dealt);
    // Counted in addition to the weapon or skill damage above, so these counts overlap and must
    // not be summed.
    if (ByProjectile) BattleCensus::NoteDamage(CensusCount::ProjectileDamage, dealt);

    // A dead attacker gets no OnHit, but its hit still lands. Each side receives its own copy, so
    // fields changed in OnHit do not reach the victim's record.
    if (!Attacker->Dead()) {
        BuffCheckInfo attackerRecord = record;
        attackerRecord.Self = Attacker;
        Attacker->OnHit(&attackerRecord);
    }
    // Asked only after OnHit has run, so a victim that died during it gets no OnHurt.
    if (!attackee->Dead()) {
        BuffCheckInfo victimRecord = record;
        victimRecord.Self = attackee;
        // Only the victim's record carries the rebound data, since the victim's side is where a
        // hit is reflected and the chain has to be limited.
        victimRecord.ReboundInfo = reboundInfo;
        attackee->OnHurt(&victimRecord);
    }
    GiveBack(attackeeAttrib);
    return Result::Done;
}

// The pointers are nulled so that a second Release does nothing and a later Compute ends as
// Incomplete instead of reading sets that may be lent to someone else.
void BattleData::Release() {
    GiveBack(AttackerAttrib);
    GiveBack(SubAttrib);
    AttackerAttrib = nullptr;
    SubAttrib = nullptr;
}

void BattleData::Clear() {
    // Ended and begun again in place: a new request's fields, whatever fields it gains.
    std::destroy_at(this);
    std::construct_at(this);
}

void BattleData::Hash(StateHasher& h) const {
    h.Label("Attacker.roleIndex");
    // No attacker and an attacker without a role both add 0 here; the serial added next can still
    // tell them apart.
    h.Add(Attacker != nullptr && Attacker->WarRole() != nullptr ? Attacker->WarRole()->GetRoleIndex() : 0);
    h.Label("Attacker.serial");
    h.Add(Attacker != nullptr ? Attacker->Serial() : 0u);
    const std::pair<const char*, const AttributeInfo*> sets[] = {{"AttackerAttrib", AttackerAttrib},
                                                                 {"SubAttrib", SubAttrib}};
    for (const auto& [name, set] : sets) {
        h.Label(name);
        // The presence flag keeps the slots distinct: without it, a set held only as
        // AttackerAttrib would add the same values as that set held only as SubAttrib.
        h.Add(set != nullptr);
        if (set == nullptr) continue;
        const StateHasher::Part part(h, name);
        set->Hash(h);
    }
    h.Label("Source");
    h.Add(static_cast<int32_t>(Source));
    h.Label("SkillID");
    h.Add(SkillID);
    h.Label("Stage");
    h.Add(Stage);
    h.Label("SkillLevel");
    h.Add(SkillLevel);
    h.Label("WeaponNum");
    h.Add(WeaponNum);
}

}  // namespace naval
