#pragma once

#include "math/FInt.h"

namespace naval {

class IPathFollower;

// What a unit body needs of its role's movement control (the role layer's
// PlayerControl implements it and hands itself over with SetPlayerControl).
class IPlayerControl {
  public:
    virtual ~IPlayerControl() = default;
    virtual bool startMove() const = 0;
    virtual void setStartMove(bool moving) = 0;
    virtual bool btargetReached() const = 0;
    virtual void setTargetReached(bool reached) = 0;
    // World units per second.
    virtual FInt speed() const = 0;
    // Within this distance a steering point counts as reached.
    virtual FInt endReachedDistance2d() const = 0;
    // Null while the control has no path follower.
    virtual IPathFollower* GetPathL() = 0;
    virtual void OnTargetReached() = 0;
};

}  // namespace naval
