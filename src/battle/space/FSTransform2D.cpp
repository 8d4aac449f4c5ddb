#include "battle/space/FSTransform2D.h"

#include <algorithm>
#include <cmath>

#include "battle/space/FSCollider2D.h"
#include "battle/space/FSRigidBody2D.h"
#include "battle/space/LiveComponent.h"
#include "battle/space/Physics2DWorldManager.h"
#include "math/FSQuaternion.h"
#include "math/VantrelExtensions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace naval {

namespace {

std::function<float()>& WaterHeight() {
    static std::function<float()> height;
    return height;
}

// Normalised linear blend along the shorter way, t clamped to 0..1.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    const float s = dot < 0.0f ? -1.0f : 1.0f;
    Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                 a.w + (s * b.w - a.w) * t};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n <= 0.0f) return b;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

}  // namespace

void FSTransform2D::SetWaterPlaneHeight(std::function<float()> height) {
    WaterHeight() = std::move(height);
}

FSCollider2D* FSTransform2D::Collider() const {
    return fsCollider.Get(gameObject());
}

FSCollider2D* FSTransform2D::LiveCollider() const {
    if (!EngineOn()) return nullptr;
    FSCollider2D* c = Collider();
    return c != nullptr && c->IsBodyInitialized() ? c : nullptr;
}

Vector2d FSTransform2D::scaledCenter() const {
    const FSCollider2D* c = FirstLive<FSCollider2D>(gameObject(), firstCollider_);
    return c ? c->ScaledCenter() : Vector2d::zeroVector;
}

// The kept collider is always the object's first live one: it is only ever set to that, an
// object's components are only appended, and a destroyed one is never handed out. So its centre
// is the one scaledCenter() finds, without the walk over the object's components.
Vector2d FSTransform2D::position() const {
    return EngineOn() ? LivePosition() : _position;
}

Vector2d FSTransform2D::LivePosition() const {
    if (const FSCollider2D* c = LiveCollider()) return c->CurrentBody()->Position() - c->ScaledCenter();
    return _position;
}

void FSTransform2D::SetPosition(Vector2d value) {
    _position = value;
    poseGiven_ = true;
    if (FSCollider2D* c = LiveCollider()) c->CurrentBody()->SetPosition(value + c->ScaledCenter());
}

FInt FSTransform2D::rotation() const {
    return EngineOn() ? LiveRotation() : _rotation;
}

FInt FSTransform2D::LiveRotation() const {
    if (const FSCollider2D* c = LiveCollider()) return c->CurrentBody()->Rotation() * FInt::Rad2Deg;
    return _rotation;
}

void FSTransform2D::LivePose(Vector2d& p, FInt& degrees) const {
    if (const FSCollider2D* c = LiveCollider()) {
        const physics::Body* body = c->CurrentBody();
        p = body->Position() - c->ScaledCenter();
        degrees = body->Rotation() * FInt::Rad2Deg;
        return;
    }
    p = _position;
    degrees = _rotation;
}

void FSTransform2D::SetRotation(FInt degrees) {
    _rotation = degrees;
    poseGiven_ = true;
    if (FSCollider2D* c = LiveCollider()) c->CurrentBody()->SetRotation(degrees * FInt::Deg2Rad);
}

void FSTransform2D::Initialize() {
    if (initialized) return;
    // The object's first live collider, found now: kept as the answer of both looks that ask.
    GameObject* go = gameObject();
    FSCollider2D* first = go ? go->GetComponent<FSCollider2D>() : nullptr;
    fsCollider.KeepFound(first, go);
    firstCollider_.KeepFound(first, go);
    // A pose given before (in fixed point) is kept: the engine's floats only stand in for none.
    if (!_serialized) {
        if (poseGiven_)
            TakeLookFromEngine();
        else
            TakePoseFromEngine();
    }
    FSCollider2D* c = Collider();
    if (c != nullptr && c->IsBodyInitialized()) {
        // Placed whatever the engine switch says.
        c->CurrentBody()->SetTransform(_position + scaledCenter(), _rotation * FInt::Deg2Rad);
    } else {
        Debug::Log("Add Tracking");
    }
    initialized = true;
}

void FSTransform2D::TakePoseFromEngine() {
    if (gameObject() == nullptr) return;
    const Transform* t = gameObject()->transform();
    _position = VantrelExtensions::ToVector2d(t->position());
    // The quaternion's parts are converted, then turned into the heading in fixed point: the
    // float library's atan2 and asin may round differently on another machine or build.
    const Quaternion q = t->rotation();
    _rotation =
        FSQuaternion(FInt::FromFloat(q.x), FInt::FromFloat(q.y), FInt::FromFloat(q.z), FInt::FromFloat(q.w))
            .GetAulerAngle();
    TakeLookFromEngine();
}

// A pose given in fixed point is kept: only the shown rotation and the scale come from the engine.
void FSTransform2D::TakeLookFromEngine() {
    if (gameObject() == nullptr) return;
    const Transform* t = gameObject()->transform();
    lastRotation = t->rotation();
    _scale = VantrelExtensions::ToVector3d(t->localScale());
    _serialized = true;
}

float FSTransform2D::GetY() const {
    const auto& height = WaterHeight();
    return (height ? height() : 0.0f) + offsetY.ToFloat();
}

void FSTransform2D::RotationImmediately() {
    lastRotation = Quaternion::Euler(0.0f, rotation().ToFloat(), 0.0f);
}

void FSTransform2D::Start() {
    Initialize();
    rb = gameObject()->GetComponent<FSRigidBody2D>();
}

void FSTransform2D::Update() {
    // The engine transform only shows the pose; unseen, it catches up when seen again.
    if (Engine::FramesUnseen()) {
        QuietWhileUnseen();
        return;
    }
    if (!initialized) return;
    // Every rendered frame for every body: the kept collider, looked up again only when gone.
    const FSCollider2D* c = Collider();
    if (c == nullptr) {
        c = gameObject()->GetComponent<FSCollider2D>();
        fsCollider = c;
    }
    if (c == nullptr || !c->IsBodyInitialized()) return;
    Transform* t = gameObject()->transform();
    // Position and heading in one look at the body.
    Vector2d p;
    FInt degrees;
    pose(p, degrees);
    const float dt = Time::deltaTime();
    const float k = dt * DELTA_TIME_FACTOR;
    const Quaternion target = Quaternion::Euler(0.0f, degrees.ToFloat(), 0.0f);
    const Vector3 scaleTarget = VantrelExtensions::ToVector3(_scale);
    const FSRigidBody2D* body = rb.Get(gameObject());
    const auto mode = body ? body->interpolation : FSRigidBody2D::InterpolateMode::None;
    if (mode == FSRigidBody2D::InterpolateMode::Extrapolate) {
        const Vector2d q = p + body->velocity() * FInt::FromFloat(dt) * FInt(5);
        t->SetPosition({q.x.ToFloat(), 0.0f, q.y.ToFloat()});
    } else if (mode == FSRigidBody2D::InterpolateMode::Interpolate) {
        t->SetPosition(Lerp(t->position(), {p.x.ToFloat(), 0.0f, p.y.ToFloat()}, k));
    }
    if (mode != FSRigidBody2D::InterpolateMode::None) {
        t->SetRotation(Nlerp(t->rotation(), target, k));
        t->SetLocalScale(Lerp(t->localScale(), scaleTarget, k));
        return;
    }
    t->SetPosition({p.x.ToFloat(), GetY(), p.y.ToFloat()});
    lastRotation = Nlerp(lastRotation, target, k);
    t->SetRotation(lastRotation);
    t->SetLocalScale(scaleTarget);
}

}  // namespace naval
