/*
 * Attaches transform, collider and, for units and balls, rigid body to an object, then gives the
 * collider to the current physics world. The builders share one order: add the components,
 * register the collider, initialise the transform, then write the exact pose and the collider's
 * settings. Layer and collision group belong to the physics body, so they are written only if
 * registration produced one.
 */
#include "battle/space/BodyBehaviourFactory.h"

#include <vector>

#include "battle/space/FSCircleCollider2D.h"
#include "battle/space/FSRigidBody2D.h"
#include "battle/space/FSTransform2D.h"
#include "battle/space/Physics2DWorldManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Body.h"

namespace naval {

namespace {

constexpr FInt kDrag = FInt::FromRaw(12884901888);          // the float 3
constexpr FInt kAngularDrag = FInt::FromRaw(429496729600);  // the float 100

void Register(FSCollider2D* collider) {
    // Without a manager the components are still built, but the collider is not added to a world,
    // which is why CurrentBody() is tested before use below.
    if (Physics2DWorldManager* m = Physics2DWorldManager::instance) m->AddBody(collider);
}

// The heading of a rotation; that of the identity, which most bodies are made with, is worked out
// once.
FInt HeadingOf(const FSQuaternion& rotation) {
    // Worked out at the first call and kept for the rest of the run.
    static const FInt identity = FSQuaternion::identity.GetAulerAngle();
    return rotation == FSQuaternion::identity ? identity : rotation.GetAulerAngle();
}

FSTransform2D* AddPlacedTransform(GameObject* go, Vector2d position, FInt angle) {
    auto* t = go->AddComponent<FSTransform2D>();
    t->SetPosition(position);
    t->SetRotation(angle);
    return t;
}

}  // namespace

void BodyBehaviourFactory::AddRigidbody(GameObject* go, Vector2d position, const FSQuaternion& rotation,
                                        PhysicsLayer layer, FInt radius, bool isTrigger,
                                        int16_t CollisionGroup) {
    if (go == nullptr) return;
    // Checked before anything is added, so a refused object keeps its components and settings as
    // they were.
    if (go->GetComponent<FSTransform2D>() != nullptr) {
        Debug::LogError(go->name() + " Countn't reduplicated component.");
        return;
    }
    const FInt angle = HeadingOf(rotation);
    FSTransform2D* t = AddPlacedTransform(go, position, angle);
    auto* collider = go->AddComponent<FSCircleCollider2D>();
    auto* rb = go->AddComponent<FSRigidBody2D>();
    // The collider learns of its rigid body before it is registered, so the link already exists
    // when the world takes the collider.
    collider->SetFsRigidBody(rb);
    Register(collider);
    // Initialize takes the pose from the engine's floats: set the exact one again.
    t->Initialize();
    t->SetPosition(position);
    t->SetRotation(angle);
    rb->SetUseGravity(false);
    rb->SetDrag(kDrag);
    rb->SetAngularDrag(kAngularDrag);
    collider->SetRadius(radius);
    collider->SetIsTrigger(isTrigger);
    if (physics::Body* body = collider->CurrentBody()) {
        body->SetLayer(layer);
        body->SetCollisionGroup(CollisionGroup);
    }
}

void BodyBehaviourFactory::AddTrigger(GameObject* go, Vector2d position, const FSQuaternion& rotation,
                                      PhysicsLayer layer, FInt radius) {
    if (go == nullptr) return;
    const FInt angle = HeadingOf(rotation);
    FSTransform2D* t = AddPlacedTransform(go, position, angle);
    auto* collider = go->AddComponent<FSCircleCollider2D>();
    Register(collider);
    t->Initialize();
    // Initialize has replaced the pose with one read from floats, as in AddRigidbody, so the exact
    // values are written again.
    t->SetPosition(position);
    t->SetRotation(angle);
    collider->SetRadius(radius);
    collider->SetIsTrigger(true);
    if (physics::Body* body = collider->CurrentBody()) body->SetLayer(layer);
}

GameObject* BodyBehaviourFactory::AddTriggerChild(GameObject* parent, Vector2d position,
                                                  const FSQuaternion& rotation, PhysicsLayer layer,
                                                  FInt radius, int16_t CollisionGroup) {
    if (parent == nullptr) return nullptr;
    GameObject* child = GameObject::Create("trigger", parent->transform());
    AddTrigger(child, position, rotation, layer, radius);
    // AddTrigger takes no collision group, so it is set here. With no body the child is still
    // returned, just without the group.
    if (auto* c = child->GetComponent<FSCircleCollider2D>(); c && c->CurrentBody())
        c->CurrentBody()->SetCollisionGroup(CollisionGroup);
    return child;
}

void BodyBehaviourFactory::InitializeScenode(GameObject* go, Vector2d position,
                                             const FSQuaternion& rotation) {
    if (go == nullptr) return;
    std::vector<FSCollider2D*> colliders;
    go->GetComponentsInChildren<FSCollider2D>(colliders);
    // Every collider is registered before a transform is initialised, the same order as in the
    // builders above.
    for (FSCollider2D* c : colliders) Register(c);
    if (FSTransform2D* t = go->GetComponent<FSTransform2D>()) {
        t->Initialize();
        t->SetPosition(position);
        t->SetRotation(rotation.GetAulerAngle());
    }
    std::vector<FSTransform2D*> transforms;
    go->GetComponentsInChildren<FSTransform2D>(transforms);
    for (FSTransform2D* t : transforms)
        if (t->gameObject() != go) t->Initialize();
}

}  // namespace naval
