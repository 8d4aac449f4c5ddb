#pragma once

// A rigid body of the physics world. Created and owned by World; a pointer
// stays valid until the body is removed.

#include <cstdint>
#include <memory>
#include <vector>

#include "math/FInt.h"
#include "math/Vector2d.h"
#include "platform/memory/RecycledStorage.h"
#include "platform/physics/Fixture.h"
#include "platform/physics/PhysicsLayer.h"
#include "platform/physics/Pose.h"
#include "platform/physics/Shape.h"

namespace naval::physics {

class World;
class Contact;
class WeldJoint;

enum class BodyType : uint8_t { Static, Kinematic, Dynamic };

// A query body collects, when it is removed, the bodies its fixtures overlap
// (the first one only, or all of them).
enum class QueryMode : uint8_t { None, First, All };

// Keeps a child body at a fixed offset (world axes) from its parent's position.
struct HierarchyConstraint {
    Body* parent;
    Vector2d childOffset;
};

// A ship's body comes and goes with its ship: the memory is recycled (and stocked by a battle).
class Body : public RecycledStorage<Body> {
public:
    static constexpr uint32_t AllCategories = 0x7FFFFFFF;
    static constexpr uint32_t DefaultCategory = 1;

    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    ~Body();
    // Fills the shelf of fixture-list storage that bodies leave as they go, so that the bodies
    // of a spawn need no heap for their lists.
    static void StockLists(size_t bodies);

    // Ids count up from 0 in creation order and are never reused.
    uint32_t Id() const { return id_; }
    World* GetWorld() const { return world_; }
    bool IsRemoved() const { return removed_; }

    BodyType Type() const { return type_; }
    void SetType(BodyType type);
    bool IsKinematic() const { return type_ == BodyType::Kinematic; }

    // Mass of a dynamic body. Until set, the fixtures' mass (1 when they have
    // none, as radius-0 circles); a non-positive value is taken as 1.
    FInt Mass() const { return mass_; }
    void SetMass(FInt mass);
    FInt Inertia() const { return inertia_; }
    // A set-up that adds shapes and then sets the type and mass works the mass out once, when
    // the hold ends, instead of after every step: the result is the same, since it follows only
    // the shapes, the type and the mass given. Nothing may read the mass while it is held.
    void HoldMass() { massHeld_ = true; }
    void ReleaseMass();
    FInt LinearDrag() const { return linearDrag_; }
    void SetLinearDrag(FInt drag) { linearDrag_ = drag; }
    FInt AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(FInt drag) { angularDrag_ = drag; }
    bool IgnoreGravity() const { return ignoreGravity_; }
    void SetIgnoreGravity(bool ignore) { ignoreGravity_ = ignore; }

    // True when every fixture is a sensor; setting it sets all fixtures and
    // those made later.
    bool IsSensor() const { return sensor_; }
    void SetSensor(bool sensor);

    // Two bodies may touch when their categories and masks admit each other,
    // unless they share a non-zero group: a positive one always touches, a
    // negative one never does.
    uint32_t CollisionCategories() const { return categories_; }
    void SetCollisionCategories(uint32_t categories);
    uint32_t CollidesWith() const { return mask_; }
    void SetCollidesWith(uint32_t mask);
    int16_t CollisionGroup() const { return group_; }
    void SetCollisionGroup(int16_t group);
    PhysicsLayer Layer() const { return layer_; }
    void SetLayer(PhysicsLayer layer);

    Vector2d Position() const { return pose_.p; }
    void SetPosition(Vector2d position);
    // Radians.
    FInt Rotation() const { return angle_; }
    void SetRotation(FInt angle);
    void SetTransform(Vector2d position, FInt angle);
    const Pose& GetPose() const { return pose_; }

    Vector2d LinearVelocity() const { return velocity_; }
    void SetLinearVelocity(Vector2d v);
    FInt AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(FInt w);

    // Forces and torque act during the next step and are then cleared;
    // impulses change the velocity at once. Only dynamic bodies respond.
    Vector2d Force() const { return force_; }
    FInt Torque() const { return torque_; }
    void ApplyForce(Vector2d force);
    void ApplyForce(Vector2d force, Vector2d worldPoint);
    void ApplyTorque(FInt torque);
    void ApplyLinearImpulse(Vector2d impulse);
    void ApplyLinearImpulse(Vector2d impulse, Vector2d worldPoint);

    // The fixture takes the body's sensor flag.
    Fixture* CreateFixture(const Shape& shape);
    size_t FixtureCount() const { return fixtures_.size(); }
    Fixture* GetFixture(size_t index) const { return fixtures_[index].get(); }

    void AddHierarchyConstraint(Body* parent, Vector2d childOffset);
    const std::vector<HierarchyConstraint>& HierarchyConstraints() const { return constraints_; }

    // Layer mask: bit n admits bodies whose layer, as the collision filter
    // reports it (GetBodyLayer), is n (taken modulo 32).
    void SetQuery(QueryMode mode, int32_t layerMask);
    QueryMode GetQueryMode() const { return queryMode_; }
    int32_t QueryLayerMask() const { return queryMask_; }

private:
    friend class World;
    friend class Fixture;
    friend class WeldJoint;
    friend class ContactSolver;

    Body(World* world, uint32_t id, BodyType type);
    void SynchronizeFixtures();
    void UpdateMass();
    void FlagForFiltering();
    FInt InvMass() const { return invMass_; }
    FInt InvInertia() const { return invInertia_; }

    // What the world's state hash reads of a body, first and together: 56 bytes from the start,
    // so one or two lines of memory a body rather than two or three (the pose's rotation, which
    // the hash does not read, ends it).
    FInt angle_;
    Vector2d velocity_;
    FInt angularVelocity_;
    uint32_t id_;
    Pose pose_;

    World* world_;
    BodyType type_;
    bool removed_ = false;
    bool refilter_ = false;
    bool sensor_ = false;
    bool ignoreGravity_ = false;
    bool massSet_ = false;
    bool massHeld_ = false;
    bool massStale_ = false;

    Vector2d force_;
    FInt torque_;

    FInt mass_ = FInt::One;
    FInt invMass_;
    FInt inertia_;
    FInt invInertia_;
    FInt linearDrag_;
    FInt angularDrag_;

    uint32_t categories_ = DefaultCategory;
    uint32_t mask_ = AllCategories;
    int16_t group_ = 0;
    PhysicsLayer layer_ = PhysicsLayer::Default;

    QueryMode queryMode_ = QueryMode::None;
    int32_t queryMask_ = -1;

    std::vector<std::unique_ptr<Fixture>> fixtures_;
    std::vector<HierarchyConstraint> constraints_;
    std::vector<Contact*> contacts_;  // unordered; sorted by key when order matters
    std::vector<WeldJoint*> joints_;
};

}  // namespace naval::physics
