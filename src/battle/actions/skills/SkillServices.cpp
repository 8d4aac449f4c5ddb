/*
 * Holds the slot for the battle's installed skill services and the default behaviour used while it
 * is empty. Callers go through Current(), which looks at the slot on each call. The defaults pass
 * sounds and release triggers on to the unit, sound and buff code.
 */
#include "battle/actions/skills/SkillServices.h"

#include "battle/attributes/buffs/BuffCheckInfo.h"

#include "battle/actions/units/IBattleSounds.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/buffs/BuffTriggerRecords.h"

namespace naval {

namespace {
// Returns the pointer by reference so that Install can write the same slot that Current and
// HasInstalled read.
SkillServices*& Installed() {
    static SkillServices* installed = nullptr;
    return installed;
}
}  // namespace

void SkillServices::PlaySound(int32_t soundId, int32_t roleIndex) {
    // An index without a role starts no sound. StopSound needs only the index, so it makes no such
    // check.
    if (const IUnitRole* role = UnitServices::Current().GetWarRole(roleIndex))
        IBattleSounds::Current().EffectAt(soundId, *role);
}

void SkillServices::StopSound(int32_t soundId, int32_t roleIndex) {
    IBattleSounds::Current().StopEffect(soundId, roleIndex);
}

void SkillServices::OnSkillRelease(Unit& caster, int32_t skillId, int32_t stage, bool indirect) {
    if (!caster.Buff) return;
    // The record lives on this stack frame, so the pointer handed over is valid only during the
    // call.
    BuffCheckInfo info;
    info.Self = &caster;
    info.DamageSource = DamageSource::None;
    info.NormalOutputValue = info.ArmorOutputValue = FInt::Zero;
    info.NormalDamageValue = info.ArmorDamageValue = FInt::Zero;
    info.SkillId = skillId;
    info.SkillStage = stage;
    info.IndirectExecution = indirect ? 1 : 0;
    caster.Buff->ProcessCheckBuff(
        static_cast<int32_t>(TAction::BuffTriggerMainCondition::TriggerOnSkillRelease), &info);
}

// The default ignores the area record: its offsets are not applied, and Radiu keeps its default.
TransformData SkillServices::GetTransfromData(const RangeModeInfo&, const Unit& owner, bool skillPos) {
    TransformData t;
    t.Pos = skillPos ? owner.SkillPos.get() : owner.Position;
    t.Orientation = skillPos ? owner.SkillOrientation.get() : owner.Heading();
    return t;
}

SkillServices& SkillServices::Current() {
    static SkillServices neutral;
    return Installed() != nullptr ? *Installed() : neutral;
}

bool SkillServices::HasInstalled() {
    return Installed() != nullptr;
}

void SkillServices::Install(SkillServices* services) {
    Installed() = services;
}

}  // namespace naval
