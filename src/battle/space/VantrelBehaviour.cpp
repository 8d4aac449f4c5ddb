#include "battle/space/VantrelBehaviour.h"

#include "battle/space/FSCollider2D.h"
#include "battle/space/FSRigidBody2D.h"
#include "battle/space/FSTransform2D.h"
#include "battle/space/LiveComponent.h"

namespace naval {

namespace {

template <class T>
T* Cached(const GameObject* go, const Component*& kept, std::size_t& at) {
    if (T* t = LiveComponent<T>(go, kept, at)) return t;
    T* found = go ? go->GetComponent<T>() : nullptr;
    kept = found;
    return found;
}

}  // namespace

FSTransform2D* VantrelBehaviour::fsTransform2D() const {
    return Cached<FSTransform2D>(gameObject(), _fsTransform2D, _fsTransform2DAt);
}

FSRigidBody2D* VantrelBehaviour::fsRigidBody2D() const {
    return Cached<FSRigidBody2D>(gameObject(), _fsRigidBody2D, _fsRigidBody2DAt);
}

FSCollider2D* VantrelBehaviour::fsCollider2D() const {
    return Cached<FSCollider2D>(gameObject(), _fsCollider2D, _fsCollider2DAt);
}

}  // namespace naval
