#include "battle/actions/skills/SkillServices.h"

#include "battle/actions/units/Unit.h"
#include "battle/attributes/buffs/BuffTriggerRecords.h"

namespace naval {

namespace {
SkillServices*& Installed() {
    static SkillServices* installed = nullptr;
    return installed;
}
}  // namespace

void SkillServices::OnSkillRelease(Unit& caster, int32_t, int32_t, bool) {
    if (caster.Buff)
        caster.Buff->ProcessCheckBuff(
            static_cast<int32_t>(TAction::BuffTriggerMainCondition::TriggerOnSkillRelease), nullptr);
}

TransformData SkillServices::GetTransfromData(const RangeModeInfo&, const Unit& owner, bool skillPos) {
    TransformData t;
    t.Pos = skillPos ? owner.SkillPos : owner.Position;
    t.Orientation = skillPos ? owner.SkillOrientation : owner.Orientation;
    return t;
}

SkillServices& SkillServices::Current() {
    static SkillServices neutral;
    return Installed() != nullptr ? *Installed() : neutral;
}

void SkillServices::Install(SkillServices* services) {
    Installed() = services;
}

}  // namespace naval
