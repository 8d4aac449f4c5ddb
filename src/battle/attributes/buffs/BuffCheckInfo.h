#pragma once

// The record of one battle event against which buff triggers are tested:
// a damage given or taken, a skill release, another unit's death, a boarding.
// Made in code for each event, never stored.

#include <cstdint>
#include <optional>

#include "battle/attributes/DamageRecords.h"
#include "math/FInt.h"

namespace naval {

class Unit;

struct BuffCheckInfo {
    Unit* Self = nullptr;
    Unit* Attackee = nullptr;
    Unit* Attacker = nullptr;
    int32_t DamageValue = -1;
    int32_t DamageType = 0;
    ::naval::DamageSource DamageSource = ::naval::DamageSource::None;
    int32_t DamageEffect = 0;
    FInt NormalOutputValue = -FInt::One;
    FInt ArmorOutputValue = -FInt::One;
    FInt NormalDamageValue = -FInt::One;
    FInt ArmorDamageValue = -FInt::One;
    int32_t SkillId = -1;
    int32_t SkillStage = -1;
    int32_t IndirectExecution = 0;
    Unit* Target = nullptr;
    int32_t TargetIndex = 0;
    int32_t TargetMainType = 0;
    int32_t TargetCamp = 0;
    std::optional<ReboundDamageInfo> ReboundInfo;
};

}  // namespace naval
