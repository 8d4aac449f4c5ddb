#pragma once

namespace naval {

// Attribute ids: the keys of "AttribIndex" rows and the ids of attribute
// lists. Only the members that the tables and their tests name are listed;
// the attribute system owns the full set.
enum class AttributeTarget : int {
    HP = 0,
    ArmorHP = 1,
    Energy = 2,
    MoveSpeed = 17,
    TurningSpeed = 18,
    ViewRadius = 19,
    Mass = 20,
    Level = 51,
    Exp = 52,
    Gold = 53,
};

}  // namespace naval
