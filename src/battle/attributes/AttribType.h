#pragma once

#include <cstdint>
#include <string_view>

namespace naval {

// The layers of a unit's attributes; only Base, Item, Pub, LocalBuff, Current and Max are held.
enum class AttribType : int32_t {
    None = 0,
    Base = 1,
    Item = 2,
    Pub = 3,
    LocalBuff = 4,
    Buff = 5,
    ExternalAttrib = 6,
    ExternalSkill = 7,
    Current = 8,
    Max = 9,
};

// Which part of an attribute a query reads.
enum class ValueType : int32_t { Final = 0, Value = 1, Percent = 2 };

// What a refresh rebuilds.
enum class AttribRefreshType : int32_t { All = 0, Level = 1, Item = 2, Buff = 3 };

std::string_view AttribTypeName(AttribType type);

}  // namespace naval
