#pragma once

// One shape attached to a body, with its surface values and sensor flag.

#include <cstdint>

#include "math/FInt.h"
#include "platform/memory/RecycledStorage.h"
#include "platform/physics/Pose.h"
#include "platform/physics/Shape.h"

namespace naval::physics {

class Body;

// Recycled with its body.
class Fixture : public RecycledStorage<Fixture> {
public:
    static constexpr FInt DefaultFriction = FInt::FromRaw(FInt::ONE / 5);  // 0.2

    Body* GetBody() const { return body_; }
    const Shape& GetShape() const { return shape_; }
    // Replaces the shape in place (a new radius, new box corners): the bounds
    // and the body's mass follow at once, contacts at the next step.
    void SetShape(const Shape& shape);

    FInt Friction() const { return friction_; }
    void SetFriction(FInt friction) { friction_ = friction; }
    FInt Restitution() const { return restitution_; }
    void SetRestitution(FInt restitution) { restitution_ = restitution; }
    bool IsSensor() const { return sensor_; }
    void SetSensor(bool sensor);

    // Position among its body's fixtures, in creation order.
    int Index() const { return index_; }
    // Orders fixtures by body id, then index: the order of contacts and ray hits.
    uint64_t Key() const { return key_; }
    const Aabb& Bounds() const { return aabb_; }

private:
    friend class Body;
    friend class World;

    Fixture(Body* body, const Shape& shape, int index, uint64_t key, bool sensor)
        : body_(body), shape_(shape), sensor_(sensor), index_(index), key_(key) {}
    void Synchronize(const Pose& pose) { aabb_ = shape_.ComputeAabb(pose); }

    Body* body_;
    Shape shape_;
    FInt friction_ = DefaultFriction;
    FInt restitution_ = FInt::Zero;
    bool sensor_;
    int index_;
    uint64_t key_;
    Aabb aabb_;
    int32_t proxy_ = -1;
};

}  // namespace naval::physics
