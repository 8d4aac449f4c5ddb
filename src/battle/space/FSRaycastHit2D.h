#pragma once

namespace naval {

class FSCollider2D;
class FSRigidBody2D;
class FSTransform2D;

// A collider a query found, with the rigid body and transform of its object.
// It carries no point, normal or distance.
struct FSRaycastHit2D {
    explicit FSRaycastHit2D(FSCollider2D* collider);

    FSCollider2D* collider = nullptr;
    FSRigidBody2D* rigidbody = nullptr;
    FSTransform2D* transform = nullptr;
};

}  // namespace naval
