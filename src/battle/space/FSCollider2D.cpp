/*
 * Ties a collider to one physics body. Body() asks the world manager for one when there is none,
 * and Initialize builds it from the shapes, the material and the rigid body's settings, storing
 * the pointer only at the end. From then on the trigger state is read from the body. _body and
 * _manager are set and cleared together here, so a null manager means there is nobody to tell when
 * the collider goes.
 */
#include "battle/space/FSCollider2D.h"

#include <cmath>

#include "battle/space/FSMaterial.h"
#include "battle/space/FSRigidBody2D.h"
#include "battle/space/FSTransform2D.h"
#include "battle/space/LiveComponent.h"
#include "battle/space/Physics2DWorldManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/World.h"

namespace naval {

FSCollider2D::~FSCollider2D() {
    if (_manager != nullptr) _manager->ColliderGone(this, _body);
}

void FSCollider2D::OnDestroy() {
    if (_manager != nullptr) _manager->ColliderGone(this, _body);
    // Cleared so that the destructor, which runs later, does not report the collider a second
    // time.
    _manager = nullptr;
    _body = nullptr;
}

void FSCollider2D::Awake() {
    TakeFromObject();
}

void FSCollider2D::TakeFromObject() {
    // Reached from both Awake and Initialize; whichever comes first does the work. Without an
    // object the flag stays unset, so a later call can still succeed.
    if (taken_ || gameObject() == nullptr) return;
    taken_ = true;
    GameObject* go = gameObject();
    _fsTransform = go->GetComponent<FSTransform2D>();
    // A rigid body assigned beforehand wins over the one found on the object.
    if (_fsRigidBody.kept() == nullptr) _fsRigidBody = go->GetComponent<FSRigidBody2D>();
    if (_lossyScale == Vector2d(FInt::One, FInt::One)) {
        // The object's x and z become the collider's x and y, with signs dropped: local scale (2,
        // 5, -3) gives (2, 3). Parents' scales are not included.
        const Vector3 s = go->transform()->localScale();
        _lossyScale = {FInt::FromFloat(std::fabs(s.x)), FInt::FromFloat(std::fabs(s.z))};
    }
}

bool FSCollider2D::SwitchOn() {
    return Physics2DWorldManager::instance != nullptr &&
           Physics2DWorldManager::instance->UseVantrelPhysicsEngine();
}

FSRigidBody2D* FSCollider2D::fsRigidBody() const {
    return _fsRigidBody.Get(gameObject());
}

void FSCollider2D::SetFsRigidBody(FSRigidBody2D* rb) {
    _fsRigidBody = rb;
}

void FSCollider2D::SetFsMaterial(FSMaterial* m) {
    _fsMaterial = m;
}

FSMaterial* FSCollider2D::fsMaterial() const {
    return _fsMaterial.Get(gameObject());
}

FSTransform2D* FSCollider2D::fsTransform() const {
    if (FSTransform2D* t = _fsTransform.Get(gameObject())) return t;
    return gameObject() ? gameObject()->GetComponent<FSTransform2D>() : nullptr;
}

const std::optional<physics::Shape>& FSCollider2D::Shape() {
    // An empty result is not remembered as an answer, so CreateShape is asked again next time.
    if (!shape) shape = CreateShape();
    return shape;
}

bool FSCollider2D::isTrigger() const {
    return _body ? _body->IsSensor() : _isTrigger;
}

void FSCollider2D::SetIsTrigger(bool value) {
    _isTrigger = value;
    if (_body) _body->SetSensor(value);
}

physics::Body* FSCollider2D::Body() {
    if (_body == nullptr) {
        if (gameObject() != nullptr && !gameObject()->activeInHierarchy())
            Debug::LogError("Couldn't not CheckPhysics when it's disable.");
        // The error does not stop the call: a disabled object's collider still goes on to
        // registration.
        CheckPhysics();
    }
    return _body;
}

void FSCollider2D::CheckPhysics() {
    if (_body == nullptr && Physics2DWorldManager::instance != nullptr)
        Physics2DWorldManager::instance->AddBody(this);
}

void FSCollider2D::Initialize(Physics2DWorldManager& manager) {
    physics::World* world = manager.GetWorld();
    if (world == nullptr || _body != nullptr) return;
    TakeFromObject();
    // Placed later, by the object's FSTransform2D.
    physics::Body* body = world->CreateBody(physics::BodyType::Static);
    // The shapes, the type and the mass come in turn; the mass is worked out once, after them.
    body->HoldMass();
    if (fsMaterial() == nullptr && gameObject() != nullptr)
        _fsMaterial = gameObject()->GetComponent<FSMaterial>();
    if (!shape) shape = CreateShape();
    // A single shape takes precedence; CreateShapes is asked only when there is none.
    if (shape) {
        CreateBodyFixture(body, *shape);
    } else {
        for (const physics::Shape& s : CreateShapes()) CreateBodyFixture(body, s);
    }
    // The body is not ours yet, so the rigid body answers with its stored values.
    if (FSRigidBody2D* rb = fsRigidBody()) {
        FSRigidBody2D::Settings set = rb->settings();
        if (set.isKinematic) {
            body->SetType(physics::BodyType::Kinematic);
        } else {
            body->SetType(physics::BodyType::Dynamic);
            body->SetIgnoreGravity(!set.useGravity);
        }
        // A mass of zero or less is replaced by 1 in the rigid body itself. The settings are a
        // copy taken before that, so the mass has to be read again.
        if (set.mass <= FInt::Zero) {
            rb->SetMass(FInt::One);
            set.mass = rb->mass();
        }
        body->SetMass(set.mass);
        body->SetLinearDrag(set.drag);
        body->SetAngularDrag(set.angularDrag);
    }
    body->ReleaseMass();
    body->SetSensor(_isTrigger);
    body->SetCollidesWith(physics::Body::AllCategories);
    _body = body;
    _manager = &manager;
}

void FSCollider2D::CreateBodyFixture(physics::Body* body, const physics::Shape& s) {
    if (body == nullptr) return;
    physics::Fixture* f = body->CreateFixture(s);
    if (const FSMaterial* m = fsMaterial()) {
        f->SetFriction(m->friction);
        f->SetRestitution(m->restitution);
    }
}

void FSCollider2D::RemoveBody() {
    // Only the pointers are dropped; nothing is destroyed here.
    _body = nullptr;
    _manager = nullptr;
}

void FSCollider2D::ForgetBody() {
    _body = nullptr;
    _manager = nullptr;
}

physics::Fixture* FSCollider2D::FirstFixture() const {
    // A body without fixtures also gives null, on which the box and circle colliders fall back to
    // their stored values.
    return _body && _body->FixtureCount() > 0 ? _body->GetFixture(0) : nullptr;
}

}  // namespace naval
