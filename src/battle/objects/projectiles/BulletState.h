#pragma once

#include <cstdint>

namespace naval {

// A projectile's life: in its pool, set up, flying, lingering after the hit,
// hidden and waiting for the pool, going back.
enum class BulletState : int32_t { None = 0, Start = 1, Living = 2, StopAni = 3, PoolTime = 4, Over = 5 };

}  // namespace naval
