#pragma once

// The physical presence of a battle object on the battle plane: a unit, a
// projectile, a capture point, a fountain's area or a drop box. It owns the
// object's fixed-point position, heading and velocity, and the list of
// objects currently inside it as a trigger. Units move by writing Velocity,
// which moves the position at once by one step's worth, in FInt.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/space/CallbackList.h"
#include "battle/space/FSTransform2D.h"
#include "battle/space/VantrelBehaviour.h"
#include "math/FInt.h"
#include "math/FSQuaternion.h"
#include "math/Vector2d.h"
#include "platform/memory/RecycledStorage.h"
#include "platform/physics/PhysicsLayer.h"

namespace naval {

class GameObject;
class IPlayerControl;

class BodyBehaviour : public VantrelBehaviour {
  public:
    // Recycled blocks (not a second base, which would make every component lookup's cast dearer).
    using Storage = RecycledStorage<BodyBehaviour>;
    static void* operator new(std::size_t size) { return Storage::operator new(size); }
    static void operator delete(void* p, std::size_t size) noexcept { Storage::operator delete(p, size); }
    using TriggerEnterEvent = CallbackList<GameObject*>;
    using TriggerLeaveEvent = CallbackList<GameObject*>;

    BodyBehaviour();
    ~BodyBehaviour() override;

  private:
    // First, right after the transform's kept component that ends the base: a unit's hash reads
    // the two together.
    Vector2d _velocity;

  public:
    // What the space's state hash reads of a body, right after the velocity: one line of memory
    // for the hash rather than three.
    FInt Radius;
    // Number of objects inside.
    int TriggerCount = 0;
    PhysicsLayer Layer = PhysicsLayer::Default;
    // The collider built by InitializeBall is a sensor; InitializeTrigger
    // sets it, and only such bodies take part in the distance test.
    bool IsTrigger = false;

    // Written by the unit set-up and AI; nothing here reads them.
    FInt Mass;
    FInt RotationDelta;
    bool FixedRotation = false;
    bool SkipLerpRotation = false;

    TriggerEnterEvent enterEvent;
    TriggerLeaveEvent leaveEvent;

    FInt OffsetY() const;
    void SetOffsetY(FInt value);
    // Inline with the two below: every role reads its body's pose several times a frame.
    Vector2d Position() const {
        const FSTransform2D* t = fsTransform2D();
        return t ? t->position() : Vector2d::zeroVector;
    }
    // Position() and Angle() in one look.
    void ReadPose(Vector2d& position, FInt& degrees) const {
        if (const FSTransform2D* t = fsTransform2D()) {
            t->pose(position, degrees);
            return;
        }
        position = Vector2d::zeroVector;
        degrees = FInt::Zero;
    }
    // Also moves the engine transform to (x, OffsetY, y).
    void SetPosition(Vector2d value);
    // Heading in degrees: 0 faces +y, 90 faces +x.
    FInt Angle() const;
    void SetAngle(FInt degrees);
    // The heading as a unit direction (sin, cos).
    Vector2d Rotation() const;
    // Turns to the direction unless the heading differs by one hundredth of a
    // degree or less; the result lies from -90 up to 270 degrees.
    void SetRotation(Vector2d direction);
    Vector2d VelocityBase() const;
    void SetVelocityBase(Vector2d v);
    Vector2d Velocity() const { return _velocity; }
    // Every write moves the position by v times one step.
    void SetVelocity(Vector2d v);

    void RotationImmediately(Vector2d lookAt);
    // Either may be empty.
    void SetTriggerEvent(TriggerEnterEvent::Callback enter, TriggerLeaveEvent::Callback leave);
    void OnSyncedTriggerEnter(GameObject* otherBody);
    void OnSyncedTriggerExit(GameObject* otherBody);
    // Objects inside, in the order they entered. Entries are not followed:
    // an object destroyed while inside stays listed until it leaves.
    std::vector<GameObject*> list() const;

    void ResetTransformPosition(Vector2d position) { SetPosition(position); }
    void ResetTransformPosition() {}
    void ResetTransformRotation() {}
    void ResetTransformRotation(FInt) {}

    // A unit: a sensor of radius 0 in the given layer and collision group.
    void Initialize(Vector2d position, PhysicsLayer layer, int16_t CollisionGroup, bool bCheckDistance);
    // A projectile or capture-point body.
    void InitializeBall(Vector2d position, PhysicsLayer layer, FInt radius);
    // A trigger area, registered with the trigger manager. go is not used:
    // the components go onto this body's own object.
    void InitializeTrigger(GameObject* go, Vector2d position, const FSQuaternion& rotation,
                           PhysicsLayer layer, FInt radius);

    void SetPlayerControl(IPlayerControl* control) { m_pPlayerControl = control; }
    IPlayerControl* PlayerControl() const { return m_pPlayerControl; }
    // One step along the control's path.
    void Move();

    // Announces again what is inside: through the world's contacts while the
    // engine switch is on; otherwise the list is emptied without leave events
    // so that the next distance pass announces every hero still inside.
    void ResetTrigger();
    void CheckTrigger();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Inside {
        GameObject* object;
        uint64_t id;  // compared, so that a new object at a freed address is a new entry
    };

    // SetVelocity from a position just read off the pose t (none: the body has no pose); returns
    // the new position.
    Vector2d StepFrom(FSTransform2D* t, Vector2d from, Vector2d v);
    // SetPosition and SetRotation on the pose already looked up.
    void Place(FSTransform2D& t, Vector2d value);
    void TurnTo(FSTransform2D& t, Vector2d direction);

    // The heading SetRotation last worked out, and for which direction.
    bool turnKnown_ = false;
    Vector2d turnFrom_;
    FInt turnTo_;
    static constexpr std::size_t kTriggerRoom = 16;
    std::vector<Inside> list_;
    IPlayerControl* m_pPlayerControl = nullptr;
};

}  // namespace naval
