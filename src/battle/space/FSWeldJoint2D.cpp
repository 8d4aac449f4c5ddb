/*
 * Welds the current bodies of two colliders in the battle's physics world, so world and bodies
 * must exist before InitJoint runs.
 */
#include "battle/space/FSWeldJoint2D.h"

#include "battle/space/FSCollider2D.h"
#include "battle/space/Physics2DWorldManager.h"
#include "platform/engine/Debug.h"
#include "platform/physics/World.h"

namespace naval {

void FSWeldJoint2D::InitJoint() {
    Physics2DWorldManager* m = Physics2DWorldManager::instance;
    physics::Body* a = BodyA ? BodyA->CurrentBody() : nullptr;
    physics::Body* b = BodyB ? BodyB->CurrentBody() : nullptr;
    if (m == nullptr || m->GetWorld() == nullptr || a == nullptr || b == nullptr) {
        Debug::LogError("FSWeldJoint2D: both colliders need bodies in the battle's world");
        // Leaves joint untouched, so it is still null after a failed first call.
        return;
    }
    // The anchors are the points of each body that lie at its object's position.
    joint = m->GetWorld()->CreateWeldJoint(a, b, -BodyA->ScaledCenter(), -BodyB->ScaledCenter());
    // CollideConnected is read only now, so set it before calling InitJoint.
    if (joint != nullptr) joint->SetCollideConnected(CollideConnected);
}

}  // namespace naval
