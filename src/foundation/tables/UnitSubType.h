#pragma once

namespace naval {

// Unit sub kinds; the "UnitBase" column `Type` holds these values.
enum class UnitSubType : int {
    None = 0,
    LocalHero = 1,
    OtherHero = 2,
    Monster = 3,
    Tower = 4,
    Port = 5,
    Base = 6,
    Soldier = 7,
    Fountain = 8,
};

}  // namespace naval
