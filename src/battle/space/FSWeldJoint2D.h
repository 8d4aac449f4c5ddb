#pragma once

#include "battle/space/FSJoint2D.h"

namespace naval {

namespace physics {
class WeldJoint;
}

// Holds two collider bodies together at their objects' positions.
class FSWeldJoint2D : public FSJoint2D {
  public:
    // Owned by the world; valid while both bodies are in it.
    physics::WeldJoint* joint = nullptr;

    void InitJoint() override;
};

}  // namespace naval
