#pragma once

#include "math/Vector2d.h"

namespace naval {

// What a unit body needs of its role's path (the path follower of the
// battle's path finding implements it).
class IPathFollower {
  public:
    virtual ~IPathFollower() = default;
    // The point the unit steers to now.
    virtual Vector2d GetNextPosition2d() = 0;
    // The current point has been reached: move on to the next.
    virtual void AddAlreadyGo() = 0;
    // The last point has been reached.
    virtual bool bArrive() const = 0;
};

}  // namespace naval
