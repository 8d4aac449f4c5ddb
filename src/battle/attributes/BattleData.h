#pragma once

// One damage request: the attacker, a copy of the attacker's attributes taken
// when the request was built, the extra set of the weapon shot or skill stage,
// and the source. Compute turns it and one victim into the attacker's and the
// victim's check records and hands them to their hit and hurt handling.
//
// The request owns the two sets it holds (lent by the attribute pool): they
// stay alive for every victim a request is computed against and go back to the
// pool when the request is released or destroyed, never by a computation. A
// computation gives back only the victim's copy it was handed, and only when the
// pool lent it.

#include <cstdint>
#include <optional>

#include "battle/attributes/DamageRecords.h"

namespace naval {

class AttributeInfo;
class StateHasher;
class Unit;

class BattleData {
  public:
    enum class Result {
        // A missing attacker, attacker set, extra set, victim or victim set (a warning line).
        Incomplete,
        // The victim is immune to damage or dead; nothing drawn, nothing applied.
        CannotHurt,
        Done,
    };

    static constexpr int32_t kReflectingUnit = 1003;
    static constexpr int32_t kReflectSkill = 5003;

    BattleData() = default;
    ~BattleData() { Release(); }
    BattleData(const BattleData&) = delete;
    BattleData& operator=(const BattleData&) = delete;

    Unit* Attacker = nullptr;
    AttributeInfo* AttackerAttrib = nullptr;
    AttributeInfo* SubAttrib = nullptr;
    DamageSource Source = DamageSource::Weapon;
    int32_t SkillID = 0;
    int32_t Stage = 0;
    int32_t SkillLevel = 1;
    int32_t WeaponNum = 0;
    // Delivered by a projectile (the census counts those hits apart); no effect on the damage.
    bool ByProjectile = false;

    // `index` is the caller's tag and has no effect. The weapon critical draw is the only draw.
    Result Compute(Unit* attackee, AttributeInfo* attackeeAttrib, int32_t index,
                   const std::optional<ReboundDamageInfo>& reboundInfo);
    // Gives the request's sets back to the pool (those it lent) and forgets them.
    void Release();
    // Release, and every field back to a new request's.
    void Clear();

    void Hash(StateHasher& h) const;
};

}  // namespace naval
