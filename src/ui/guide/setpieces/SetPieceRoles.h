#pragma once

#include <cstdint>

namespace naval {

class WarRole;

// Roles the set pieces hold are kept as registry indices and looked up on
// every use, so a role that died, or a battle that ended, is simply not found.
class SetPieceRoles {
  public:
    // The current battle's role of that index, or null (no battle, no such role, 0 or below).
    static WarRole* Find(int32_t index);
    // The local player's role, or null.
    static WarRole* Protagonist();
    // The first blue-camp hero in the camp's list order, or null.
    static WarRole* FirstBlueHero();
};

}  // namespace naval
