/*
 * Holds a rigid body's motion, mass, filter settings and fixtures, and keeps the values derived
 * from them in step. Pose changes are passed on to the fixtures, changes of shape, type or mass
 * lead to UpdateMass, and filter changes raise a flag on the body. Writes to pose or velocity also
 * call Wrote on the world, so a new setter for either must do the same. Forces and torque only add
 * up here, while impulses act on the velocity directly.
 */
#include "platform/physics/Body.h"

#include "platform/memory/StorageShelf.h"
#include "platform/physics/World.h"

namespace naval::physics {

namespace {

// With at most 65535 fixtures the highest index is 65534, which fits the low 16 bits of the key.
constexpr size_t kMaxFixtures = 0xFFFF;  // the index part of a fixture key

// A body that goes leaves its fixture list's storage here for the next one (most have one).
using FixtureShelf = StorageShelf<std::unique_ptr<Fixture>, struct BodyFixtures>;

}  // namespace

Body::Body(World* world, uint32_t id, BodyType type) : id_(id), world_(world), type_(type) {
    // With no fixtures yet, this gives mass 1 and no inertia, and an inverse mass only for a
    // dynamic body.
    UpdateMass();
}

Body::~Body() {
    FixtureShelf::Leave(fixtures_);
}

void Body::StockLists(size_t bodies) {
    FixtureShelf::Stock(bodies, 1);
}

// Setting the current type again changes nothing, so gathered forces survive. A real change drops
// them, and a switch to Static also clears the velocities, which the setters would then refuse to
// touch.
void Body::SetType(BodyType type) {
    if (type_ == type) return;
    type_ = type;
    if (type_ == BodyType::Static) {
        velocity_ = Vector2d::zeroVector;
        angularVelocity_ = FInt::Zero;
        world_->Wrote();
    }
    force_ = Vector2d::zeroVector;
    torque_ = FInt::Zero;
    UpdateMass();
    FlagForFiltering();
}

void Body::SetMass(FInt mass) {
    mass_ = mass > FInt::Zero ? mass : FInt::One;
    // From now on the given mass stays when fixtures are added; they affect only the inertia.
    massSet_ = true;
    UpdateMass();
}

void Body::ReleaseMass() {
    // The hold must end before UpdateMass runs, or that call would merely mark the mass stale
    // again. Without a change during the hold there is nothing to work out.
    massHeld_ = false;
    if (massStale_) UpdateMass();
}

void Body::UpdateMass() {
    if (massHeld_) {
        massStale_ = true;
        return;
    }
    massStale_ = false;
    FInt shapeMass;
    FInt shapeInertia;
    for (const auto& f : fixtures_) {
        const MassData md = f->GetShape().ComputeMass();
        shapeMass += md.mass;
        shapeInertia += md.inertia;
    }
    // A body set to mass 6 whose shapes total mass 2 and inertia 3 gets inertia 3 * (6 / 2) = 9.
    // The fallback of 1 keeps the division for the inverse mass valid.
    if (!massSet_) mass_ = shapeMass > FInt::Zero ? shapeMass : FInt::One;
    // Inertia follows the shapes, scaled to the body's mass; a point has none
    // and does not turn from contacts.
    inertia_ = shapeMass > FInt::Zero ? shapeInertia * (mass_ / shapeMass) : FInt::Zero;
    // Static and kinematic bodies get zero inverses, which stand for infinite mass. A dynamic body
    // without inertia likewise has an inverse of 0, not a division by zero.
    const bool dynamic = type_ == BodyType::Dynamic;
    invMass_ = dynamic ? FInt::One / mass_ : FInt::Zero;
    invInertia_ = dynamic && inertia_ > FInt::Zero ? FInt::One / inertia_ : FInt::Zero;
}

void Body::SetSensor(bool sensor) {
    sensor_ = sensor;
    for (auto& f : fixtures_) f->sensor_ = sensor;
}

void Body::SetCollisionCategories(uint32_t categories) {
    categories_ = categories;
    FlagForFiltering();
}

void Body::SetCollidesWith(uint32_t mask) {
    mask_ = mask;
    FlagForFiltering();
}

void Body::SetCollisionGroup(int16_t group) {
    group_ = group;
    FlagForFiltering();
}

void Body::SetLayer(PhysicsLayer layer) {
    layer_ = layer;
    FlagForFiltering();
}

void Body::FlagForFiltering() {
    refilter_ = true;
}

void Body::SetPosition(Vector2d position) {
    pose_.p = position;
    world_->Wrote();
    SynchronizeFixtures();
}

// The angle and the rotation in the pose describe the same thing and must change together. The
// angle is stored as given, without wrapping to one turn.
void Body::SetRotation(FInt angle) {
    angle_ = angle;
    pose_.q = Rot::FromAngle(angle);
    world_->Wrote();
    SynchronizeFixtures();
}

// Sets both parts before synchronizing, so the fixtures move once and never see a half-changed
// pose.
void Body::SetTransform(Vector2d position, FInt angle) {
    pose_.p = position;
    angle_ = angle;
    pose_.q = Rot::FromAngle(angle);
    world_->Wrote();
    SynchronizeFixtures();
}

void Body::SynchronizeFixtures() {
    for (auto& f : fixtures_) f->Synchronize(pose_);
}

void Body::SetLinearVelocity(Vector2d v) {
    if (type_ == BodyType::Static) return;
    velocity_ = v;
    world_->Wrote();
}

void Body::SetAngularVelocity(FInt w) {
    if (type_ == BodyType::Static) return;
    angularVelocity_ = w;
    world_->Wrote();
}

void Body::ApplyForce(Vector2d force) {
    if (type_ == BodyType::Dynamic) force_ += force;
}

void Body::ApplyForce(Vector2d force, Vector2d worldPoint) {
    if (type_ != BodyType::Dynamic) return;
    force_ += force;
    // The lever arm runs from the body's position, so a force applied exactly there adds no
    // torque.
    torque_ += Cross(worldPoint - pose_.p, force);
}

void Body::ApplyTorque(FInt torque) {
    if (type_ == BodyType::Dynamic) torque_ += torque;
}

void Body::ApplyLinearImpulse(Vector2d impulse) {
    if (type_ != BodyType::Dynamic) return;
    velocity_ += impulse * invMass_;
    world_->Wrote();
}

void Body::ApplyLinearImpulse(Vector2d impulse, Vector2d worldPoint) {
    if (type_ != BodyType::Dynamic) return;
    velocity_ += impulse * invMass_;
    // With an inverse inertia of 0 an off-centre impulse changes only the linear velocity.
    angularVelocity_ += invInertia_ * Cross(worldPoint - pose_.p, impulse);
    world_->Wrote();
}

// Returns null for a removed body or a full list, so callers must check. The body owns the
// fixture, and the returned pointer is only borrowed.
Fixture* Body::CreateFixture(const Shape& shape) {
    if (removed_ || fixtures_.size() >= kMaxFixtures) return nullptr;
    const int index = static_cast<int>(fixtures_.size());
    // Only a list that has no storage yet asks the shelf for some.
    if (fixtures_.capacity() == 0) FixtureShelf::Room(fixtures_, 1);
    // The body id sits above the 16-bit index: body 3, fixture 2 gives 3 * 65536 + 2 = 196610. As
    // ids are not reused, the key is unique within its world.
    const uint64_t key = (static_cast<uint64_t>(id_) << 16) | static_cast<uint64_t>(index);
    fixtures_.push_back(std::unique_ptr<Fixture>(new Fixture(this, shape, index, key, sensor_)));
    Fixture* f = fixtures_.back().get();
    // The fixture is placed at the body's pose before the world registers it.
    f->Synchronize(pose_);
    UpdateMass();
    world_->RegisterFixture(f);
    return f;
}

void Body::AddHierarchyConstraint(Body* parent, Vector2d childOffset) {
    // An unusable parent is ignored silently: null, the body itself, one from another world or one
    // already removed.
    if (parent == nullptr || parent == this || parent->world_ != world_ || parent->removed_) return;
    // Counts bodies with constraints, not the constraints themselves, so the test has to come
    // before the push.
    if (constraints_.empty()) ++world_->constrainedBodies_;
    constraints_.push_back({parent, childOffset});
}

void Body::SetQuery(QueryMode mode, int32_t layerMask) {
    queryMode_ = mode;
    queryMask_ = layerMask;
}

}  // namespace naval::physics
