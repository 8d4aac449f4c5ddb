#pragma once

namespace naval {

// Attribute ids: the keys of every attribute set and of "AttribIndex" rows.
// Ids 41 to 50 are not assigned.
enum class AttributeTarget : int {
    HP = 0,
    ArmorHP = 1,
    Energy = 2,
    HPRecovery = 3,
    ArmorHPRecovery = 4,
    EnergyRecovery = 5,
    WeaponAttack = 6,
    WeaponArmorBreak = 7,
    SkillAttack = 8,
    SkillArmorBreak = 9,
    WeaponAttackReduction = 10,
    WeaponArmorBreakReduction = 11,
    SkillAttackReduction = 12,
    SkillArmorBreakReduction = 13,
    Crit = 14,
    CritProbability = 15,
    Toughness = 16,
    MoveSpeed = 17,
    TurningSpeed = 18,
    ViewRadius = 19,
    Mass = 20,
    AllCDReduction = 21,
    AllAttackSpeed = 22,
    AttackSpeed = 23,
    CD = 24,
    EffectTime = 25,
    AdsorbWeaponDamage = 26,
    AdsorbSkillDamage = 27,
    AdsorbAllDamage = 28,
    AdsorbAllDamageAdd = 29,
    ReadTime = 30,
    TurnAngle = 31,
    PrepareTime = 32,
    StockPileTime = 33,
    SuckBlood = 34,
    ToughnessPlus = 35,
    ReduceConsume = 36,
    GoldPlus = 37,
    HpTopPlus = 38,
    ViewPlus = 39,
    // End of the range a unit's attribute module copies (0 to 39).
    AttribMax = 40,
    Level = 51,
    Exp = 52,
    Gold = 53,
    AttackSpeed2 = 54,
    HitTime = 55,
    ExplosionRange = 56,
};

}  // namespace naval
