#pragma once

// The fixed-point pose of a scene object on the battle plane. While the
// physics engine switch is on and the object's collider has a body, position
// and rotation live in that body; otherwise the component keeps them. Once
// per rendered frame the engine transform follows (display only).

#include <functional>

#include "battle/space/LiveComponent.h"
#include "battle/space/Physics2DWorldManager.h"
#include "math/FInt.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"
#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class FSCollider2D;
class FSRigidBody2D;

class FSTransform2D final : public Component {
  public:
    // Recycled blocks (not a second base, which would make every component lookup's cast dearer).
    using Storage = RecycledStorage<FSTransform2D>;
    static void* operator new(std::size_t size) { return Storage::operator new(size); }
    static void operator delete(void* p, std::size_t size) noexcept { Storage::operator delete(p, size); }
    static constexpr float DELTA_TIME_FACTOR = 5.0f;

    // Height above the water plane; only GetY reads it. Right before the pose, which the state
    // hash reads with it.
    FInt offsetY;

    Vector2d position() const;
    void SetPosition(Vector2d value);
    // Degrees about the vertical axis.
    FInt rotation() const;
    // position() and rotation() together. Inline: the state hash reads every body's pose, and
    // with the engine switch off (most battles) that is two loads.
    void pose(Vector2d& p, FInt& degrees) const {
        if (EngineOn()) [[unlikely]] {
            LivePose(p, degrees);
            return;
        }
        p = _position;
        degrees = _rotation;
    }
    void SetRotation(FInt degrees);
    Vector3d scale() const { return _scale; }
    void SetScale(Vector3d s) { _scale = s; }
    // The collider's scaled centre, zero without a collider.
    Vector2d scaledCenter() const;

    // The stored pose, whatever the body holds.
    Vector2d StoredPosition() const { return _position; }
    FInt StoredRotation() const { return _rotation; }
    bool IsInitialized() const { return initialized; }

    // Once: takes the pose from the engine transform unless one was stored or
    // set, and places the collider's body when it has one.
    void Initialize();
    // Height of the engine transform: the water plane plus offsetY.
    float GetY() const;
    // The next rendered frame shows the stored rotation without smoothing.
    void RotationImmediately();
    // Takes the pose from the engine transform (editing, or no stored pose).
    void TakePoseFromEngine();
    // Only the shown rotation and the scale, for a pose given in fixed point.
    void TakeLookFromEngine();

    // The battle installs the height of its water plane (0 until then).
    static void SetWaterPlaneHeight(std::function<float()> height);

  protected:
    void Start() override;
    void Update() override;

  private:
    // The physics engine switch. Most battles run with it off, and then the stored pose answers
    // at once: the pose reads below ask for the collider only while it is on.
    static bool EngineOn() {
        const Physics2DWorldManager* m = Physics2DWorldManager::instance;
        return m != nullptr && m->UseVantrelPhysicsEngine();
    }
    // The collider whose body holds the pose, while the physics engine is on and the body is set
    // up; none otherwise (the pose is kept here).
    FSCollider2D* LiveCollider() const;
    [[gnu::noinline]] Vector2d LivePosition() const;
    [[gnu::noinline]] FInt LiveRotation() const;
    [[gnu::noinline]] void LivePose(Vector2d& p, FInt& degrees) const;
    FSCollider2D* Collider() const;

    Vector2d _position;
    FInt _rotation;
    // The float rotation last given to the engine transform (smoothing state).
    Quaternion lastRotation;
    Vector3d _scale{FInt::One, FInt::One, FInt::One};
    bool _serialized = false;
    // SetPosition or SetRotation was called: Initialize keeps that pose.
    bool poseGiven_ = false;
    mutable KeptComponent<FSCollider2D> fsCollider;
    mutable KeptComponent<FSCollider2D> firstCollider_;
    bool initialized = false;
    mutable KeptComponent<FSRigidBody2D> rb;
};

}  // namespace naval
