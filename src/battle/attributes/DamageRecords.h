#pragma once

// Small records shared by the damage computation, the check records of buff
// triggers and the reflection of the reflecting hero.

#include <cstdint>

namespace naval {

// Where a damage request comes from.
enum class DamageSource : int32_t { None = 0, Weapon = 1, Skill = 2 };

// Damage type bits of a check record.
inline constexpr int32_t kDamageTypeNormal = 1;
inline constexpr int32_t kDamageTypeArmor = 2;
// Damage effect of a check record.
inline constexpr int32_t kDamageEffectNormal = 1;
inline constexpr int32_t kDamageEffectCrit = 2;

// The reflection chain of one hit: who reflected first and how often it was reflected since.
struct ReboundDamageInfo {
    int32_t RoleId = 0;
    int32_t SkillId = 5003;
    int32_t Count = 0;
};

}  // namespace naval
