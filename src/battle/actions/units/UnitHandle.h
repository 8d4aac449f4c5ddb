#pragma once

// A reference to a unit that can die or be replaced while it is held: the
// unit's role index and the unit's battle serial. Every use resolves it through
// the role registry, so a role that left the battle, or a role whose unit was
// replaced (a ship change), resolves to nothing.

#include <cstdint>

namespace naval {

class Unit;

struct UnitHandle {
    int32_t roleIndex = 0;
    uint32_t serial = 0;

    // Null for a unit without a role or without a serial.
    static UnitHandle Of(const Unit* unit);
    // The unit while its role is registered and still has it; else null.
    Unit* Get() const;
    bool IsNull() const { return serial == 0; }

    friend bool operator==(const UnitHandle&, const UnitHandle&) = default;
};

}  // namespace naval
