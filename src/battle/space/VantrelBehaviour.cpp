/*
 * Looks up a scene object's physics components when the inline getters find no usable kept one.
 * Each lookup passes the kept slot along with the object, and the slots are mutable so that const
 * getters can refresh them.
 */
#include "battle/space/VantrelBehaviour.h"

#include "battle/space/FSCollider2D.h"
#include "battle/space/FSRigidBody2D.h"
#include "battle/space/FSTransform2D.h"
#include "battle/space/LiveComponent.h"

namespace naval {

namespace {

template <class T>
T* Cached(const GameObject* go, KeptComponent<T>& kept) {
    return FirstLive<T>(go, kept);
}

}  // namespace

FSTransform2D* VantrelBehaviour::LookUpTransform2D() const {
    return Cached<FSTransform2D>(gameObject(), _fsTransform2D);
}

FSRigidBody2D* VantrelBehaviour::LookUpRigidBody2D() const {
    return Cached<FSRigidBody2D>(gameObject(), _fsRigidBody2D);
}

FSCollider2D* VantrelBehaviour::LookUpCollider2D() const {
    return Cached<FSCollider2D>(gameObject(), _fsCollider2D);
}

}  // namespace naval
