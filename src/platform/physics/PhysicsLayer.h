#pragma once

#include <cstdint>

namespace naval {

// The physics layer a body belongs to; the battle's layer matrix is indexed by
// these values.
enum class PhysicsLayer : int32_t {
    Default = 0,
    WarRoleHero = 1,
    WarRoleOther = 2,
    Fountain = 3,
    DropBox = 4,
    Bullet = 5,
    Sight = 6,
    OccupyPoint = 7,
};

}  // namespace naval
