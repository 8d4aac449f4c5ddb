/*
 * Gives one object's rigid body settings and motion, whether or not its physics body exists yet.
 * Mass, gravity, kinematic state and drag are kept in fields, and their setters also write to the
 * body when there is one. Getters prefer the body's value, so the fields matter only while there
 * is none. Velocities, forces and torque have no field and are dropped without a body. Position
 * and rotation go through the object's FSTransform2D.
 */
#include "battle/space/FSRigidBody2D.h"

#include "battle/space/FSCollider2D.h"
#include "battle/space/FSTransform2D.h"
#include "battle/space/LiveComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Body.h"

namespace naval {

FSCollider2D* FSRigidBody2D::fsCollider() const {
    return FirstLive<FSCollider2D>(gameObject(), firstCollider_);
}

FSTransform2D* FSRigidBody2D::fsTransform() const {
    return FirstLive<FSTransform2D>(gameObject(), firstTransform_);
}

// Null when the object has no collider or the collider has no body. Callers look it up on each
// call and do not keep the pointer, as the body can go away with its world.
physics::Body* FSRigidBody2D::AttachedBody() const {
    const FSCollider2D* c = fsCollider();
    return c ? c->CurrentBody() : nullptr;
}

FInt FSRigidBody2D::mass() const {
    const physics::Body* b = AttachedBody();
    // Can differ from the value last set: after SetMass(0), a body made from these settings
    // reports 1.
    return b ? b->Mass() : _mass;
}

void FSRigidBody2D::SetMass(FInt value) {
    _mass = value;
    if (physics::Body* b = AttachedBody()) b->SetMass(value);
}

bool FSRigidBody2D::useGravity() const {
    const physics::Body* b = AttachedBody();
    return b ? !b->IgnoreGravity() : _useGravity;
}

void FSRigidBody2D::SetUseGravity(bool value) {
    _useGravity = value;
    // The body stores the opposite flag, so the value is inverted here and in each read.
    if (physics::Body* b = AttachedBody()) b->SetIgnoreGravity(!value);
}

bool FSRigidBody2D::isKinematic() const {
    const physics::Body* b = AttachedBody();
    return b ? b->IsKinematic() : _isKinematic;
}

void FSRigidBody2D::SetIsKinematic(bool value) {
    _isKinematic = value;
    physics::Body* b = AttachedBody();
    // A static body keeps its type. The field is already updated by then, but isKinematic goes on
    // reporting the body's state.
    if (b == nullptr || b->Type() == physics::BodyType::Static) return;
    b->SetType(value ? physics::BodyType::Kinematic : physics::BodyType::Dynamic);
}

FInt FSRigidBody2D::drag() const {
    const physics::Body* b = AttachedBody();
    return b ? b->LinearDrag() : _linearDrag;
}

void FSRigidBody2D::SetDrag(FInt value) {
    _linearDrag = value;
    if (physics::Body* b = AttachedBody()) b->SetLinearDrag(value);
}

FSRigidBody2D::Settings FSRigidBody2D::settings() const {
    // One lookup serves all five values, so they come either all from the body or all from the
    // fields.
    if (const physics::Body* b = AttachedBody())
        return {b->Mass(), !b->IgnoreGravity(), b->IsKinematic(), b->LinearDrag(), b->AngularDrag()};
    return {_mass, _useGravity, _isKinematic, _linearDrag, _angularDrag};
}

FInt FSRigidBody2D::angularDrag() const {
    const physics::Body* b = AttachedBody();
    return b ? b->AngularDrag() : _angularDrag;
}

void FSRigidBody2D::SetAngularDrag(FInt value) {
    _angularDrag = value;
    if (physics::Body* b = AttachedBody()) b->SetAngularDrag(value);
}

Vector2d FSRigidBody2D::velocity() const {
    const physics::Body* b = AttachedBody();
    return b ? b->LinearVelocity() : Vector2d::zeroVector;
}

void FSRigidBody2D::SetVelocity(Vector2d value) {
    // Without a body the value is lost and is not applied to one made later.
    if (physics::Body* b = AttachedBody()) b->SetLinearVelocity(value);
}

FInt FSRigidBody2D::angularVelocity() const {
    const physics::Body* b = AttachedBody();
    return b ? b->AngularVelocity() : FInt::Zero;
}

void FSRigidBody2D::SetAngularVelocity(FInt value) {
    if (physics::Body* b = AttachedBody()) b->SetAngularVelocity(value);
}

// Needs only the transform, so it works before the body exists, unlike rotation.
Vector2d FSRigidBody2D::position() const {
    const FSTransform2D* t = fsTransform();
    return t ? t->position() : Vector2d::zeroVector;
}

void FSRigidBody2D::SetPosition(Vector2d value) {
    if (FSTransform2D* t = fsTransform()) t->SetPosition(value);
}

FInt FSRigidBody2D::rotation() const {
    const FSTransform2D* t = fsTransform();
    // Reads as zero until there is a body, even if the transform is already turned.
    return AttachedBody() && t ? t->rotation() : FInt::Zero;
}

void FSRigidBody2D::SetRotation(FInt degrees) {
    FSTransform2D* t = fsTransform();
    if (AttachedBody() && t) t->SetRotation(degrees);
}

void FSRigidBody2D::AddForce(Vector2d force) {
    if (physics::Body* b = AttachedBody()) b->ApplyForce(force);
}

// Mode 0 applies a force and mode 1 an impulse. Any other value does nothing.
void FSRigidBody2D::AddForce(Vector2d force, int mode) {
    physics::Body* b = AttachedBody();
    if (b == nullptr) return;
    if (mode == 0)
        b->ApplyForce(force);
    else if (mode == 1)
        b->ApplyLinearImpulse(force);
}

// Uses the same modes as AddForce but passes on the point where the push acts.
void FSRigidBody2D::AddForceAtPosition(Vector2d force, Vector2d point, int mode) {
    physics::Body* b = AttachedBody();
    if (b == nullptr) return;
    if (mode == 0)
        b->ApplyForce(force, point);
    else if (mode == 1)
        b->ApplyLinearImpulse(force, point);
}

void FSRigidBody2D::AddTorque(FInt torque) {
    if (physics::Body* b = AttachedBody()) b->ApplyTorque(torque);
}

}  // namespace naval
