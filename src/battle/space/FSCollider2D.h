#pragma once

// Gives a scene object a body in the battle's physics world: the body type
// comes from the object's FSRigidBody2D (none: static), the fixtures from the
// collider's shapes, the surface from its FSMaterial, and a trigger collider's
// body is a sensor. The body is made by Physics2DWorldManager::AddBody.

#include <optional>
#include <vector>

#include "battle/space/LiveComponent.h"
#include "math/Vector2d.h"
#include "platform/engine/Component.h"
#include "platform/physics/Shape.h"

namespace naval {

namespace physics {
class Body;
class Fixture;
}  // namespace physics
class FSMaterial;
class FSRigidBody2D;
class FSTransform2D;
class Physics2DWorldManager;

class FSCollider2D : public Component {
  public:
    ~FSCollider2D() override;

    // The single shape, made by CreateShape on first use; none for colliders
    // that build several.
    const std::optional<physics::Shape>& Shape();
    void SetShape(std::optional<physics::Shape> s) { shape = std::move(s); }

    bool isTrigger() const;
    void SetIsTrigger(bool value);

    // The body, registering the collider with the current world first when it
    // has none (it stays null without a world).
    physics::Body* Body();
    void CheckPhysics();
    bool IsBodyInitialized() const { return _body != nullptr; }
    // The body as it is, without registering.
    physics::Body* CurrentBody() const { return _body; }

    // Creates the body and its fixtures in the manager's world; AddBody only.
    void Initialize(Physics2DWorldManager& manager);
    void CreateBodyFixture(physics::Body* body, const physics::Shape& s);
    // Forgets the body; its owner has just taken it out of the world.
    void RemoveBody();

    Vector2d Center() const { return center; }
    void SetCenter(Vector2d c) { center = c; }
    Vector2d ScaledCenter() const { return Vector2d::Scale(center, lossyScale()); }
    Vector2d lossyScale() const { return _lossyScale; }

    FSRigidBody2D* fsRigidBody() const;
    void SetFsRigidBody(FSRigidBody2D* rb);
    FSRigidBody2D* attachedRigidbody() const { return fsRigidBody(); }
    FSMaterial* fsMaterial() const;
    void SetFsMaterial(FSMaterial* m);
    FSTransform2D* fsTransform() const;

  protected:
    virtual std::optional<physics::Shape> CreateShape() { return std::nullopt; }
    virtual std::vector<physics::Shape> CreateShapes() { return {}; }

    void Awake() override;
    void OnDestroy() override;

    // The first fixture of the body, or null.
    physics::Fixture* FirstFixture() const;
    static bool SwitchOn();

  private:
    friend class Physics2DWorldManager;

    // What the component takes from its object once it is on one.
    void TakeFromObject();
    // The world has dropped the body (manager gone, or the body removed).
    void ForgetBody();

    std::optional<physics::Shape> shape;
    bool _isTrigger = false;
    mutable KeptComponent<FSMaterial> _fsMaterial;
    Vector2d center;
    physics::Body* _body = nullptr;
    Physics2DWorldManager* _manager = nullptr;
    mutable KeptComponent<FSRigidBody2D> _fsRigidBody;
    mutable KeptComponent<FSTransform2D> _fsTransform;
    Vector2d _lossyScale{FInt::One, FInt::One};
    bool taken_ = false;
};

}  // namespace naval
