/*
 * Completes a query hit with the components found beside the collider.
 */
#include "battle/space/FSRaycastHit2D.h"

#include "battle/space/FSCollider2D.h"
#include "battle/space/FSRigidBody2D.h"
#include "battle/space/FSTransform2D.h"
#include "platform/engine/GameObject.h"

namespace naval {

FSRaycastHit2D::FSRaycastHit2D(FSCollider2D* c) : collider(c) {
    // Without a collider or object, rigidbody and transform stay null.
    if (c == nullptr || c->gameObject() == nullptr) return;
    rigidbody = c->gameObject()->GetComponent<FSRigidBody2D>();
    transform = c->gameObject()->GetComponent<FSTransform2D>();
}

}  // namespace naval
