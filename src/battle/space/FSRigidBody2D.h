#pragma once

// Dynamic properties of a scene object's body: mass, drags, gravity and the
// kinematic flag, kept here until the collider creates the body and read from
// and written to the body from then on. Without a body every operation only
// stores or returns the stored value (or zero).

#include "battle/space/LiveComponent.h"
#include "math/FInt.h"
#include "math/Vector2d.h"
#include "platform/engine/Component.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

namespace physics {
class Body;
}
class FSCollider2D;
class FSTransform2D;

class FSRigidBody2D final : public Component {
  public:
    // Recycled blocks (not a second base, which would make every component lookup's cast dearer).
    using Storage = RecycledStorage<FSRigidBody2D>;
    static void* operator new(std::size_t size) { return Storage::operator new(size); }
    static void operator delete(void* p, std::size_t size) noexcept { Storage::operator delete(p, size); }
    enum class InterpolateMode { None = 0, Interpolate = 1, Extrapolate = 2 };

    InterpolateMode interpolation = InterpolateMode::None;

    FInt mass() const;
    void SetMass(FInt value);
    bool useGravity() const;
    void SetUseGravity(bool value);
    bool isKinematic() const;
    void SetIsKinematic(bool value);
    FInt drag() const;
    void SetDrag(FInt value);
    FInt angularDrag() const;
    void SetAngularDrag(FInt value);
    // The five above at once, with one look for the body (a collider making its body reads them all).
    struct Settings {
        FInt mass;
        bool useGravity = true;
        bool isKinematic = false;
        FInt drag;
        FInt angularDrag;
    };
    Settings settings() const;

    Vector2d velocity() const;
    void SetVelocity(Vector2d value);
    FInt angularVelocity() const;
    void SetAngularVelocity(FInt value);

    // The object's FSTransform2D pose.
    Vector2d position() const;
    void SetPosition(Vector2d value);
    void MovePosition(Vector2d value) { SetPosition(value); }
    FInt rotation() const;
    void SetRotation(FInt degrees);
    void MoveRotation(FInt degrees) { SetRotation(degrees); }

    void AddForce(Vector2d force);
    // Mode 0 applies a force, 1 an impulse; any other mode nothing.
    void AddForce(Vector2d force, int mode);
    void AddForceAtPosition(Vector2d force, Vector2d point, int mode = 1);
    void AddTorque(FInt torque);

    FSCollider2D* fsCollider() const;
    FSTransform2D* fsTransform() const;

  private:
    physics::Body* AttachedBody() const;

    mutable KeptComponent<FSCollider2D> firstCollider_;
    mutable KeptComponent<FSTransform2D> firstTransform_;

    FInt _mass = FInt::One;
    bool _useGravity = true;
    bool _isKinematic = false;
    FInt _linearDrag;
    FInt _angularDrag = FInt::FromRaw(214748368);  // the float 0.05
};

}  // namespace naval
