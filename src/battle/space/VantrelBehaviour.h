#pragma once

#include "battle/space/LiveComponent.h"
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
    // Inline while the kept component still answers: bodies ask for their transform hundreds of
    // times a frame.
    FSTransform2D* fsTransform2D() const {
        if (FSTransform2D* t = _fsTransform2D.Fast(gameObject())) return t;
        return LookUpTransform2D();
    }
    FSRigidBody2D* fsRigidBody2D() const {
        if (FSRigidBody2D* b = _fsRigidBody2D.Fast(gameObject())) return b;
        return LookUpRigidBody2D();
    }
    FSCollider2D* fsCollider2D() const {
        if (FSCollider2D* c = _fsCollider2D.Fast(gameObject())) return c;
        return LookUpCollider2D();
    }

  private:
    FSTransform2D* LookUpTransform2D() const;
    FSRigidBody2D* LookUpRigidBody2D() const;
    FSCollider2D* LookUpCollider2D() const;

    mutable KeptComponent<FSRigidBody2D> _fsRigidBody2D;
    mutable KeptComponent<FSCollider2D> _fsCollider2D;
    // Last, beside the first fields of a derived body, which the state hash reads with it.
    mutable KeptComponent<FSTransform2D> _fsTransform2D;
};

}  // namespace naval
