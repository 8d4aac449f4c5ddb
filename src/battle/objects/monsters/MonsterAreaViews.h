#pragma once

// What the wild-monster areas show outside the battle state: the camp icon of
// a spawned group on the minimap, and whether the local player's fog of war
// has uncovered a point (which removes the icon of an emptied camp). Both are
// view state only; the presentation installs them at start-up, and until then
// no icon is made and no point counts as uncovered.

#include <cstdint>

namespace naval {

class IMonsterAreaMiniMap {
  public:
    virtual ~IMonsterAreaMiniMap() = default;
    // A minimap element of the role's icon type at the role's position; its id, -1 for none.
    virtual int32_t AddSignal(int32_t /*roleIndex*/) { return -1; }
    // Destroys the element of that id.
    virtual void SetDeleMiniIconSignlById(int32_t /*id*/) {}

    static IMonsterAreaMiniMap& Current();
    // Not owned; null puts the neutral one back.
    static void Install(IMonsterAreaMiniMap* minimap);
};

class IMonsterAreaFog {
  public:
    virtual ~IMonsterAreaFog() = default;
    // Whether the local player sees the world point (x, y, z).
    virtual bool IsVisible(float /*x*/, float /*y*/, float /*z*/) const { return false; }

    static IMonsterAreaFog& Current();
    static void Install(IMonsterAreaFog* fog);
};

}  // namespace naval
