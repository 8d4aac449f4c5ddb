#pragma once

// The outer shape of a battle unit that the attribute module reads; the full
// unit replaces this file.

#include <cstdint>
#include <memory>

#include "battle/attributes/buffs/BuffModule.h"

namespace naval {

class Unit {
  public:
    int32_t UnitID() const { return unitID; }
    bool Dead() const { return dead; }
    int32_t unitID = 0;
    bool dead = false;
    std::unique_ptr<BuffModule> Buff;
};

}  // namespace naval
