#pragma once

// Builds the physics components of a battle body.

#include <cstdint>

#include "math/FInt.h"
#include "math/FSQuaternion.h"
#include "math/Vector2d.h"
#include "platform/physics/PhysicsLayer.h"

namespace naval {

class GameObject;

class BodyBehaviourFactory {
  public:
    // Transform, circle collider and rigid body on go, with its body in the
    // current world. Refused (an error line) when go has a transform already.
    static void AddRigidbody(GameObject* go, Vector2d position, const FSQuaternion& rotation,
                             PhysicsLayer layer, FInt radius, bool isTrigger, int16_t CollisionGroup);
    // Transform and circle sensor on go, without rigid body (a static body).
    static void AddTrigger(GameObject* go, Vector2d position, const FSQuaternion& rotation,
                           PhysicsLayer layer, FInt radius);
    // A new child "trigger" under parent carrying what AddTrigger builds, in
    // the collision group.
    static GameObject* AddTriggerChild(GameObject* parent, Vector2d position, const FSQuaternion& rotation,
                                       PhysicsLayer layer, FInt radius, int16_t CollisionGroup);
    // Registers every collider of go and its children, then places go.
    static void InitializeScenode(GameObject* go, Vector2d position, const FSQuaternion& rotation);
};

}  // namespace naval
