#pragma once

#include <cstddef>

#include "platform/engine/Component.h"

namespace naval {

class FSCollider2D;
class FSRigidBody2D;
class FSTransform2D;

// Base of components with a physical presence: hands them the physics
// components of their own scene object (kept, and looked up again once a
// kept one is gone).
class VantrelBehaviour : public Component {
  public:
    FSTransform2D* fsTransform2D() const;
    FSRigidBody2D* fsRigidBody2D() const;
    FSCollider2D* fsCollider2D() const;

  private:
    mutable const Component* _fsTransform2D = nullptr;
    mutable const Component* _fsRigidBody2D = nullptr;
    mutable const Component* _fsCollider2D = nullptr;
    // Where each sat among the object's components at the last look.
    mutable std::size_t _fsTransform2DAt = 0, _fsRigidBody2DAt = 0, _fsCollider2DAt = 0;
};

}  // namespace naval
